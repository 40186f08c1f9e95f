// What the controls hand core when the layer starts: the system control classes and the standard bars.
#include "controls/ControlClasses.h"

#include <commctrl.h>

#include <string>

#include "controls/Button.h"
#include "controls/ControlWindow.h"
#include "base/Text.h"
#include "controls/Draw.h"
#include "controls/Edit.h"
#include "controls/Rebar.h"
#include "controls/ScrollBar.h"
#include "controls/Static.h"
#include "controls/StatusBar.h"
#include "controls/Toolbar.h"
#include "controls/Tooltip.h"
#include "controls/UpDown.h"
#include "backend/UpperFloors.h"
#include "core/ClassRegistry.h"

namespace platform {
namespace {

// The class styles are the platform's own, so that each control repaints on a resize as it does there: the
// layer acts on CS_HREDRAW and CS_VREDRAW (the whole control is repainted when that size changes).
void registerControl(const char* name, WNDPROC proc, UINT style, LPCWSTR cursor = IDC_ARROW) {
  std::u16string className = toUtf16(name);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.lpszClassName = className.c_str();
  registerSystemClass(wc);
}

void registerControlClasses() {
  constexpr UINT redraw = CS_HREDRAW | CS_VREDRAW;
  constexpr UINT user = CS_DBLCLKS | CS_PARENTDC;
  registerControl("BUTTON", controls::ControlWindow<controls::Button>::proc, user | redraw);
  registerControl("EDIT", controls::ControlWindow<controls::Edit>::proc, user, IDC_IBEAM);
  registerControl("STATIC", controls::ControlWindow<controls::Static>::proc, user);
  registerControl("SCROLLBAR", controls::ControlWindow<controls::ScrollBarControl>::proc, user | redraw);
  // The common controls' classes are global ones.
  registerControl(UPDOWN_CLASSA, controls::ControlWindow<controls::UpDown>::proc, CS_GLOBALCLASS | redraw);
  registerControl(STATUSCLASSNAMEA, controls::ControlWindow<controls::StatusBar>::proc,
                  CS_GLOBALCLASS | CS_DBLCLKS | CS_VREDRAW);
  registerControl(TOOLTIPS_CLASSA, controls::ControlWindow<controls::Tooltip>::proc,
                  CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS);
  registerControl(REBARCLASSNAMEA, controls::ControlWindow<controls::Rebar>::proc, CS_GLOBALCLASS | CS_DBLCLKS);
  registerControl(TOOLBARCLASSNAMEA, controls::ControlWindow<controls::Toolbar>::proc, CS_GLOBALCLASS | CS_DBLCLKS);
}

}  // namespace

void controls::start(UpperFloors& floors) {
  floors.registerControlClasses = registerControlClasses;
  floors.paintScrollBars = controls::paintStandardBars;
  floors.trackScrollBar = controls::trackStandardBar;
}

}  // namespace platform
