// The rebar: its window, the band template and the bands appended from it.
#include "Rebar.h"

#include <cstddef>
#include <utility>

#include "CommonControl.h"

namespace {
// The band layout without the chevron fields.
constexpr UINT bandInfoSize = offsetof(REBARBANDINFOW, rcChevronLocation);
}  // namespace

Rebar::Rebar(std::string title) : WindowObject(std::move(title)) {
  // The cool and bar control classes are loaded before the class name is used to make the window.
  CommonControlEx(ICC_COOL_CLASSES | ICC_BAR_CLASSES);
  setClassName("ReBarWindow32");
  setExStyle(WS_EX_TOOLWINDOW);
  setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_DLGFRAME | RBS_BANDBORDERS |
           RBS_VARHEIGHT | CCS_NODIVIDER | CCS_NOPARENTALIGN);
  // The record size stops at rcChevronLocation, so the system reads the shorter layout without the
  // chevron fields.
  bandTemplate.cbSize = bandInfoSize;
  // Only the fields named in the mask are read from each copy; the style and background stay zero
  // unless setBandInfo replaces them.
  bandTemplate.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_BACKGROUND;
  bandTemplate.cxMinChild = 100;
  bandTemplate.cyMinChild = 25;
  bandTemplate.cx = 128;
}

int Rebar::setBandInfo(REBARBANDINFOW band) {
  // The whole template is replaced, mask included, and cbSize is forced back whatever the caller
  // set. Bands already inserted are not changed.
  bandTemplate = band;
  bandTemplate.cbSize = bandInfoSize;
  return 0;
}

void Rebar::insertBandFor(HWND child) {
  REBARBANDINFOW band = bandTemplate;
  band.hwndChild = child;
  // Index −1 appends the band at the end. The message's result is ignored, so both insert methods
  // always return 0.
  sendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

int Rebar::insertToolBar(ToolBarEx& toolBar) {
  insertBandFor(toolBar.getHwnd());
  return 0;
}

int Rebar::insertBand(WindowObject& window) {
  insertBandFor(window.getHwnd());
  return 0;
}
