// Registers the system control classes when the window manager first looks up a class.
#include <commctrl.h>

#include <string>

#include "controls/Button.h"
#include "controls/Draw.h"
#include "controls/Edit.h"
#include "controls/Rebar.h"
#include "controls/ScrollBar.h"
#include "controls/Static.h"
#include "controls/StatusBar.h"
#include "controls/Toolbar.h"
#include "controls/Tooltip.h"
#include "controls/UpDown.h"
#include "core/SystemClasses.h"

namespace platform {
namespace {

void registerControl(const char* name, WNDPROC proc, LPCWSTR cursor = IDC_ARROW) {
  std::u16string className = controls::utf16(name);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.lpszClassName = className.c_str();
  registerSystemClass(wc);
}

}  // namespace

void registerControlClasses() {
  registerControl("BUTTON", controls::Button::proc);
  registerControl("EDIT", controls::Edit::proc, IDC_IBEAM);
  registerControl("STATIC", controls::Static::proc);
  registerControl("SCROLLBAR", controls::ScrollBar::controlProc);
  registerControl(UPDOWN_CLASSA, controls::UpDown::proc);
  registerControl(STATUSCLASSNAMEA, controls::StatusBar::proc);
  registerControl(TOOLTIPS_CLASSA, controls::Tooltip::proc);
  registerControl(REBARCLASSNAMEA, controls::Rebar::proc);
  registerControl(TOOLBARCLASSNAMEA, controls::Toolbar::proc);
}

}  // namespace platform
