// An exception raised by a handler comes out of the framework call whose platform call ran the handler,
// and not out of the next, unrelated one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "CheckBox.h"
#include "GuiTestSupport.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "ToolBarEx.h"
#include "ToolTip.h"
#include "WindowMenu.h"

namespace {

// Throws once when `armed` reaches its handler, whether it runs as the window's own procedure or as a
// subclass of a system control.
class Thrower : public Probe {
 public:
  // The handler throws only while armed is non-zero and matches the message, and disarms first, so
  // a second copy of the same message passes.
  explicit Thrower(const std::string& stem) : Probe(stem, uniqueClassName(stem)) {
    handler = [this](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message == armed && armed) {
        armed = 0;
        throw std::runtime_error("raised by the handler");
      }
      return false;
    };
  }
  // As a subclass the object runs the handler only for its throw; the handler's answer r is
  // ignored and -1 is returned for every message.
  LRESULT onSubclassMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT r = 0;
    handler(h, message, wParam, lParam, r);
    return -1;
  }
  UINT armed = 0;
};

// Puts the object's handler in front of a system control's own procedure, as the framework does for the
// windows it creates.
std::shared_ptr<Thrower> subclass(HWND control) {
  auto object = std::make_shared<Thrower>("Subclass");
  // The control's current procedure is read and stored before the swap below; read after it, the
  // stored procedure would be subclassProc itself.
  WindowBase::bind(control, object, reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc));
  return object;
}

// hwnd is lifted to public so a case can subclass the tooltip window.
struct OpenToolTip : ToolTip {
  using ToolTip::hwnd;
};

class ThrowingMain : public MainWindow {
 public:
  ThrowingMain() : MainWindow("Main") {
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    setClassName(uniqueClassName("ThrowingMain"));
  }
  LRESULT onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    // The same once-only throw as Thrower, from the main window's own procedure.
    if (message == armed && armed) {
      armed = 0;
      throw std::runtime_error("raised by the handler");
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }
  UINT armed = 0;
};

class HandlerExceptionTest : public GuiTest {};

// Each case builds its windows, arms a handler and returns the call that must raise.
struct Case {
  const char* name;
  // arm runs its setup outside EXPECT_THROW, so only the returned call is tested for raising.
  std::function<std::function<void()>()> arm;
};

TEST_F(HandlerExceptionTest, RaisedByTheCallThatRanTheHandler) {
  auto top = std::make_shared<Thrower>("Top");
  ASSERT_EQ(top->create(0, WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr), 0);
  // keep holds each case's windows and objects until the test ends, after the call that captured
  // them is gone.
  std::vector<std::shared_ptr<void>> keep;
  const std::vector<Case> cases = {
      {"show",
       [&]() -> std::function<void()> {
         // Each case first puts the window in the opposite state with the raw call while disarmed,
         // so the raw call cannot throw and the framework call really sends the armed message.
         ShowWindow(top->getHwnd(), SW_HIDE);
         top->armed = WM_SHOWWINDOW;
         return [&] { top->show(SW_SHOW); };
       }},
      {"hide",
       [&]() -> std::function<void()> {
         ShowWindow(top->getHwnd(), SW_SHOW);
         top->armed = WM_SHOWWINDOW;
         return [&] { top->hide(); };
       }},
      {"enable",
       [&]() -> std::function<void()> {
         EnableWindow(top->getHwnd(), FALSE);
         top->armed = WM_ENABLE;
         return [&] { top->enable(); };
       }},
      {"disable",
       [&]() -> std::function<void()> {
         EnableWindow(top->getHwnd(), TRUE);
         top->armed = WM_ENABLE;
         return [&] { top->disable(); };
       }},
      {"check box enable",
       [&]() -> std::function<void()> {
         auto box = std::make_shared<CheckBox>("Box");
         top->addChild(box, 7, false, false);
         // The check box is disabled while its own object still answers, so only the later
         // enable() sends WM_ENABLE to the thrower.
         EnableWindow(box->getHwnd(), FALSE);
         // The control is subclassed already: a throwing object answers in the check box's place.
         auto handler = std::make_shared<Thrower>("Box");
         // Binding the handle to another object makes the existing subclass call the thrower in
         // the check box's place.
         WindowBase::bind(box->getHwnd(), handler);
         handler->armed = WM_ENABLE;
         keep.push_back(box);
         return [box] { box->enable(); };
       }},
      {"remove child",
       [&]() -> std::function<void()> {
         auto child = std::make_shared<Thrower>("Child");
         child->setBounds(0, 0, 50, 20);
         child->setStyle(WS_CHILD | WS_VISIBLE);
         top->addChild(child, 1, true, false);
         // removeChild destroys the child window, and the throw from its WM_DESTROY must come out
         // of removeChild.
         child->armed = WM_DESTROY;
         return [&, child] { top->removeChild(child); };
       }},
      {"set menu",
       [&]() -> std::function<void()> {
         auto main = std::make_shared<ThrowingMain>();
         main->create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr);
         auto menu = std::make_shared<WindowMenu>();
         menu->create();
         menu->addPopup(0, "File", 256);
         // Attaching a menu bar shrinks the client area, which sends WM_SIZE during setMenu.
         main->armed = WM_SIZE;
         keep.push_back(main);
         keep.push_back(menu);
         return [main, menu] { main->setMenu(*menu); };
       }},
      {"status bar text",
       [&]() -> std::function<void()> {
         auto bar = std::make_shared<StatusBar>();
         bar->create(top->getHwnd(), "");
         // The subclass is added after creation, so only setText meets the armed SB_SETTEXTW.
         subclass(bar->getHwnd())->armed = SB_SETTEXTW;
         keep.push_back(bar);
         return [bar] { bar->setText("text"); };
       }},
      {"tool added",
       [&]() -> std::function<void()> {
         auto tip = std::make_shared<OpenToolTip>();
         tip->create(top->getHwnd());
         subclass(tip->hwnd)->armed = TTM_ADDTOOLW;
         keep.push_back(tip);
         return [tip] { tip->addTool(); };
       }},
      {"tool rectangle",
       [&]() -> std::function<void()> {
         auto tip = std::make_shared<OpenToolTip>();
         tip->create(top->getHwnd());
         // The tool is added before arming, so only updateRect meets TTM_NEWTOOLRECTW.
         tip->addTool();
         subclass(tip->hwnd)->armed = TTM_NEWTOOLRECTW;
         keep.push_back(tip);
         return [tip] { tip->updateRect(); };
       }},
      {"tool bar buttons",
       [&]() -> std::function<void()> {
         auto bar = std::make_shared<ToolBarEx>();
         std::vector<TBBUTTON> none;
         // The bar starts with no buttons; addButtons is expected to send TB_AUTOSIZE, where the
         // throw happens.
         bar->create(top->getHwnd(), 2, 0, none, 0);
         subclass(bar->getHwnd())->armed = TB_AUTOSIZE;
         keep.push_back(bar);
         return [bar] {
           std::vector<TBBUTTON> buttons(1);
           buttons[0].fsState = TBSTATE_ENABLED;
           bar->addButtons(buttons, TBADDBITMAP{}, 1);
         };
       }},
      {"tool bar message",
       [&]() -> std::function<void()> {
         auto bar = std::make_shared<ToolBarEx>();
         std::vector<TBBUTTON> none;
         bar->create(top->getHwnd(), 3, 0, none, 0);
         subclass(bar->getHwnd())->armed = TB_AUTOSIZE;
         keep.push_back(bar);
         // Here TB_AUTOSIZE is sent directly through the framework's sendMessage.
         return [bar] { bar->sendMessage(TB_AUTOSIZE, 0, 0); };
       }},
  };
  auto bystander = makeTopLevel(80, 40, "Bystander");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::function<void()> call = c.arm();
    EXPECT_THROW(call(), std::runtime_error);
    // An unrelated call right after must not raise, so the exception is not held over to the next
    // framework call.
    EXPECT_NO_THROW(bystander->setText("unrelated"));
    rethrowWindowException();  // nothing may be left for the next case
  }
}

}  // namespace
