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

void registerControl(const char* name, WNDPROC proc, LPCWSTR cursor = IDC_ARROW) {
  std::u16string className = toUtf16(name);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.lpszClassName = className.c_str();
  registerSystemClass(wc);
}

void registerControlClasses() {
  registerControl("BUTTON", controls::ControlWindow<controls::Button>::proc);
  registerControl("EDIT", controls::ControlWindow<controls::Edit>::proc, IDC_IBEAM);
  registerControl("STATIC", controls::ControlWindow<controls::Static>::proc);
  registerControl("SCROLLBAR", controls::ControlWindow<controls::ScrollBarControl>::proc);
  registerControl(UPDOWN_CLASSA, controls::ControlWindow<controls::UpDown>::proc);
  registerControl(STATUSCLASSNAMEA, controls::ControlWindow<controls::StatusBar>::proc);
  registerControl(TOOLTIPS_CLASSA, controls::ControlWindow<controls::Tooltip>::proc);
  registerControl(REBARCLASSNAMEA, controls::ControlWindow<controls::Rebar>::proc);
  registerControl(TOOLBARCLASSNAMEA, controls::ControlWindow<controls::Toolbar>::proc);
}

}  // namespace

void controls::start(UpperFloors& floors) {
  floors.registerControlClasses = registerControlClasses;
  floors.paintScrollBars = controls::paintStandardBars;
  floors.trackScrollBar = controls::trackStandardBar;
}

}  // namespace platform
