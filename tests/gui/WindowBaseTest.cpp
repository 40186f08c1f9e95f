// Binding windows to objects, subclassing, failed creations and text as UTF-8.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GuiTestSupport.h"
#include "StaticControl.h"

namespace {
// CreateWindowExW takes a child's id in its HMENU argument. Widening to UINT_PTR before the cast
// makes the id the pointer's value.
HMENU idArg(UINT id) { return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)); }

// Records the order in which the framework's layers see a message.
class LayeredProbe : public Probe {
 public:
  explicit LayeredProbe(const std::string& className) : Probe("Layered", className) {}
  // Records its turn and lets Probe's hook run, then returns subclassResult, which the test varies
  // to show the value never reaches the sender.
  LRESULT onSubclassMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 5) layers.push_back("subclass");
    Probe::onSubclassMessage(h, message, wParam, lParam);
    return subclassResult;
  }
  LRESULT windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 5) layers.push_back("windowProc");
    return Probe::windowProc(h, message, wParam, lParam);
  }
  std::vector<std::string> layers;
  LRESULT subclassResult = -1;
};

class NeverRegistered : public WindowObject {
 public:
  explicit NeverRegistered(const std::string& className) : WindowObject("late") { setClassName(className); }
  using WindowBase::registerClass;
};
}  // namespace

class WindowBaseTest : public GuiTest {};

TEST_F(WindowBaseTest, BindsAtNcCreateSubclassesAfterCreationAndCreatesOnce) {
  auto parent = makeTopLevel(200, 100);
  ASSERT_TRUE(parent);
  auto child = makeChild(0, 0, 50, 20);
  HWND seenInCreate = nullptr;
  UINT idInCreate = 99;
  // This runs inside create(). WM_CREATE already carries the handle the object reports, so binding
  // happened earlier, while getId() still reads 0.
  child->handler = [&](HWND h, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_CREATE) {
      seenInCreate = h;
      idInCreate = child->getId();
      EXPECT_EQ(child->getHwnd(), h);
    }
    return false;
  };
  // The id 42 travels through idArg and is readable through getId() only after create() returns.
  ASSERT_EQ(child->create(0, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent->getHwnd(), idArg(42)), 0);
  const HWND h = child->getHwnd();
  EXPECT_EQ(seenInCreate, h);
  EXPECT_EQ(idInCreate, 0u) << "the id is stored only once CreateWindowExW has returned";
  EXPECT_EQ(child->getId(), 42u);
  EXPECT_EQ(WindowBase::find(h).get(), child.get());
  // After creation the window's procedure is replaced with subclassProc, and find() maps the
  // handle back to the same object.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)), &subclassProc);
  EXPECT_EQ(child->getParent(), parent->getHwnd());

  // A second create() returns -1 while the window exists, and still -1 after DestroyWindow. The
  // stored id stays 42, so an object creates at most once.
  EXPECT_EQ(child->create(0, WS_CHILD, 0, 0, 5, 5, parent->getHwnd(), idArg(7)), -1);
  DestroyWindow(h);
  EXPECT_EQ(child->create(0, WS_CHILD, 0, 0, 5, 5, parent->getHwnd(), idArg(7)), -1);
  EXPECT_EQ(child->getId(), 42u);
}

// The first recorded message is WM_NCCREATE, so nothing the system sends a top-level window before
// it reaches the probe.
TEST_F(WindowBaseTest, TopLevelSeesNothingBeforeNcCreate) {
  auto top = makeTopLevel(120, 80);
  ASSERT_TRUE(top);
  ASSERT_FALSE(top->received.empty());
  EXPECT_EQ(top->received.front(), static_cast<UINT>(WM_NCCREATE));
}

// create() returns -2 when CreateWindowExW fails, here because the class is not registered yet.
// registerClass() gives 0, then -1 for the same name, and the same object can then create.
TEST_F(WindowBaseTest, RegistrationAndFailedCreations) {
  const std::string name = uniqueClassName("Late");
  auto late = std::make_shared<NeverRegistered>(name);
  EXPECT_EQ(late->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), -2);
  EXPECT_EQ(late->getHwnd(), nullptr);
  EXPECT_EQ(late->registerClass(), 0);
  EXPECT_EQ(late->registerClass(), -1);
  EXPECT_EQ(late->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0) << "a failed creation may be retried";

  // A creation handler that refuses: the window is gone, nothing stays bound.
  auto refused = std::make_shared<Probe>("refused", uniqueClassName("Refused"));
  HWND during = nullptr;
  // Answering WM_CREATE with -1 makes CreateWindowExW destroy the window and return null. create()
  // then gives -2, and the handle seen during creation is no longer in find().
  refused->handler = [&](HWND h, UINT message, WPARAM, LPARAM, LRESULT& r) {
    if (message != WM_CREATE) return false;
    during = h;
    r = -1;
    return true;
  };
  EXPECT_EQ(refused->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), -2);
  EXPECT_NE(during, nullptr);
  EXPECT_EQ(refused->getHwnd(), nullptr);
  EXPECT_EQ(WindowBase::find(during), nullptr);
  EXPECT_FALSE(IsWindow(during));
}

// For each hook result the sender gets the handler's 77. The subclass hook runs before windowProc,
// and its own return value is dropped.
TEST_F(WindowBaseTest, SubclassHookRunsFirstAndItsResultChangesNothing) {
  for (const LRESULT hookResult : {LRESULT(0), LRESULT(-1), LRESULT(12345)}) {
    auto probe = std::make_shared<LayeredProbe>(uniqueClassName("Layered"));
    probe->handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& r) {
      r = 77;
      return message == WM_USER + 5;
    };
    probe->subclassResult = hookResult;
    ASSERT_EQ(probe->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0);
    EXPECT_EQ(probe->sendMessage(WM_USER + 5, 0, 0), 77);
    EXPECT_EQ(probe->layers, (std::vector<std::string>{"subclass", "windowProc"}));
    DestroyWindow(probe->getHwnd());
  }
}

// The window is created with CreateWindowExW directly. Neither a stray int pointer nor the probe
// passed outside its own create() binds the window, and the probe records no message.
TEST_F(WindowBaseTest, CreationParameterThatIsNoCreatingObjectLeavesTheWindowUnbound) {
  const std::string className = uniqueClassName("Foreign");
  auto probe = std::make_shared<Probe>("p", className);
  const WString wideName = toUtf16(className);
  int notAnObject = 0;
  // The probe's own class, created behind the framework's back: with a stray pointer, and with the
  // object itself while it is not inside its own create().
  for (void* param : {static_cast<void*>(&notAnObject), static_cast<void*>(static_cast<WindowBase*>(probe.get()))}) {
    const HWND h = CreateWindowExW(0, wideName.c_str(), nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), param);
    ASSERT_NE(h, nullptr) << "DefWindowProcW answers for the unbound window";
    EXPECT_EQ(WindowBase::find(h), nullptr);
    EXPECT_EQ(probe->getHwnd(), nullptr);
    EXPECT_TRUE(probe->received.empty());
    DestroyWindow(h);
  }
}

// An exception in WM_CREATE passes out through create() and leaves no handle. One thrown while
// handling sendMessage reaches its caller, and the next message is answered as usual.
TEST_F(WindowBaseTest, ExceptionsFromHandlersReachTheCaller) {
  auto throwing = std::make_shared<Probe>("t", uniqueClassName("Throwing"));
  throwing->handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) -> bool {
    if (message == WM_CREATE) throw std::runtime_error("from WM_CREATE");
    return false;
  };
  EXPECT_THROW(throwing->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), std::runtime_error);
  EXPECT_EQ(throwing->getHwnd(), nullptr);

  auto later = std::make_shared<Probe>("l", uniqueClassName("ThrowsLater"));
  later->handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) -> bool {
    if (message == WM_USER) throw std::runtime_error("from WM_USER");
    return false;
  };
  ASSERT_EQ(later->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0);
  EXPECT_THROW(later->sendMessage(WM_USER, 0, 0), std::runtime_error);
  EXPECT_EQ(later->sendMessage(WM_USER + 1, 0, 0), 0) << "nothing stays pending";
}

// Without a window, setText returns false and setFont -1. After creation the constructor's title
// is the window text, and getTitle keeps it after setText changes the text.
TEST_F(WindowBaseTest, TextGoesOutAndComesBackAsUtf8) {
  auto probe = std::make_shared<Probe>("初めの題", uniqueClassName("Text"));
  EXPECT_FALSE(probe->setText("no window"));
  EXPECT_EQ(probe->setFont(nullptr), -1);
  ASSERT_EQ(probe->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0);
  EXPECT_EQ(probe->getText(), "初めの題");

  EXPECT_TRUE(probe->setText("終了しますか？ 😀"));
  EXPECT_EQ(probe->getText(), "終了しますか？ 😀");
  EXPECT_EQ(probe->getTitle(), "初めの題");

  // Invalid UTF-8 throws during conversion, so the window keeps its previous text.
  EXPECT_THROW(probe->setText("bad \xC3"), TextConversionError);
  EXPECT_EQ(probe->getText(), "終了しますか？ 😀") << "nothing is sent for invalid text";

  // Accepts either a true result from setText("") or a window whose text reads back empty. The
  // next line requires the empty string in any case.
  EXPECT_TRUE(probe->setText("") || probe->getText().empty());
  EXPECT_EQ(probe->getText(), "");

  // A lone high surrogate written through the raw API makes both getText and getTextW throw, so
  // the wide getter checks the UTF-16 as well.
  const char16_t lone[] = {u'a', 0xD800, 0};
  SetWindowTextW(probe->getHwnd(), reinterpret_cast<const WCHAR*>(lone));
  EXPECT_THROW(probe->getText(), TextConversionError);
  EXPECT_THROW(probe->getTextW(), TextConversionError);
}

// The title is converted before any window is made, so the throw leaves no handle behind.
TEST_F(WindowBaseTest, InvalidTitleCreatesNothing) {
  auto probe = std::make_shared<Probe>("\xFF", uniqueClassName("BadTitle"));
  EXPECT_THROW(probe->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), TextConversionError);
  EXPECT_EQ(probe->getHwnd(), nullptr);
}

// After the local shared_ptrs go out of scope, both a Probe child and a StaticControl stay alive.
// Destroying the windows removes both handles from find() and releases the Probe.
TEST_F(WindowBaseTest, DestroyedWindowsLeaveBothMaps) {
  auto parent = makeTopLevel(200, 100);
  ASSERT_TRUE(parent);
  std::weak_ptr<Probe> framework;
  std::weak_ptr<StaticControl> control;
  HWND frameworkHandle = nullptr;
  HWND controlHandle = nullptr;
  {
    auto child = makeChild(0, 0, 20, 20);
    ASSERT_EQ(parent->addChild(child, 1, false, false), 0);
    auto label = std::make_shared<StaticControl>("label");
    ASSERT_EQ(parent->addChild(label, 2, false, false), 0);
    framework = child;
    control = label;
    frameworkHandle = child->getHwnd();
    controlHandle = label->getHwnd();
  }
  ASSERT_FALSE(framework.expired()) << "the map keeps window objects alive";
  ASSERT_FALSE(control.expired());
  // keptControl keeps the control object alive, so its stored handle can be read after the window
  // is gone.
  auto keptControl = control.lock();

  DestroyWindow(frameworkHandle);
  DestroyWindow(controlHandle);
  EXPECT_TRUE(framework.expired()) << "the map released the object with its window";
  for (HWND h : {frameworkHandle, controlHandle}) EXPECT_EQ(WindowBase::find(h), nullptr);
  EXPECT_EQ(keptControl->getHwnd(), controlHandle) << "a control's object keeps its old handle";
  // A message for the dead handle reaches nothing.
  EXPECT_EQ(subclassProc(controlHandle, WM_USER, 0, 0), 0);
}
