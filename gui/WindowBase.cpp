// Binding a window to its object at WM_NCCREATE, the subclass hook, and the two window procedures.
#include "WindowBase.h"

#include <exception>
#include <set>
#include <utility>

#include "ProgrammingError.h"

namespace {
// Objects inside their own create(): the only creation parameters WM_NCCREATE trusts.
std::set<const WindowBase*> creatingObjects;
std::exception_ptr pendingException;

template <typename Handler>
LRESULT guarded(UINT message, Handler&& handler) {
  try {
    return handler();
  } catch (...) {
    if (!pendingException) pendingException = std::current_exception();
    // Make a creation in progress fail, so that the exception surfaces when CreateWindowExW returns.
    if (message == WM_NCCREATE) return FALSE;
    if (message == WM_CREATE) return -1;
    return 0;
  }
}
}  // namespace

void rethrowWindowException() {
  if (pendingException) std::rethrow_exception(std::exchange(pendingException, nullptr));
}

std::map<HWND, WindowBase::Binding>& WindowBase::bindings() {
  static std::map<HWND, Binding> all;
  return all;
}

std::shared_ptr<WindowBase> WindowBase::find(HWND hwnd) {
  const auto found = bindings().find(hwnd);
  return found == bindings().end() ? nullptr : found->second.object;
}

void WindowBase::bind(HWND hwnd, std::shared_ptr<WindowBase> object, WNDPROC original) {
  Binding& binding = bindings()[hwnd];
  binding.object = std::move(object);
  if (original) binding.original = original;
}

void WindowBase::unbind(HWND hwnd) { bindings().erase(hwnd); }

std::vector<HWND> WindowBase::boundWindows() {
  std::vector<HWND> all;
  for (const auto& [hwnd, binding] : bindings()) all.push_back(hwnd);
  return all;
}

WindowBase::WindowBase(std::string title) : title(std::move(title)) {
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpfnWndProc = classWindowProc;
}

// A destructor must not throw: an exception of a handler that DestroyWindow runs here stays pending and comes
// out of the next framework call that runs the platform.
WindowBase::~WindowBase() { destroyWindow(); }

void WindowBase::destroyWindow() {
  if (hwnd && !windowGone) DestroyWindow(hwnd);
}

void WindowBase::setClassName(const std::string& name) {
  className = toUtf16(name);
  wc.lpszClassName = className.c_str();
}

int WindowBase::setWindowClass(WNDCLASSEXW windowClass) {
  wc = windowClass;
  return 0;
}

int WindowBase::registerClass() { return RegisterClassExW(&wc) ? 0 : -1; }

int WindowBase::unregisterClass() { return UnregisterClassW(wc.lpszClassName, nullptr) ? 0 : -1; }

int WindowBase::create(UINT exStyle, UINT style, int x, int y, int width, int height, HWND parent, HMENU menuOrId) {
  if (created) return -1;
  hwnd = nullptr;
  const WString text = toUtf16(title);
  std::shared_ptr<WindowBase> self = weak_from_this().lock();
  if (!self) programmingError("a window object must be owned by a std::shared_ptr");

  creatingObjects.insert(this);
  HWND h = CreateWindowExW(exStyle, wc.lpszClassName, text.c_str(), style, x, y, width, height, parent, menuOrId,
                           wc.hInstance, static_cast<WindowBase*>(this));
  creatingObjects.erase(this);
  if (!h) {
    rethrowWindowException();
    return -2;
  }
  hwnd = h;
  bind(h, self, reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)));
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc));
  created = true;
  id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId));
  rethrowWindowException();
  return 0;
}

HWND WindowBase::getHwnd() { return hwnd; }
HWND WindowBase::getParent() { return GetParent(hwnd); }
HINSTANCE WindowBase::getInstance() { return wc.hInstance; }
UINT WindowBase::getId() { return id; }
std::string WindowBase::getTitle() { return title; }

int WindowBase::setFont(HFONT font) {
  if (!hwnd) return -1;
  sendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return 0;
}

LRESULT WindowBase::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return sendMessageTo(hwnd, message, wParam, lParam);
}

LRESULT WindowBase::sendMessageTo(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = SendMessageW(target, message, wParam, lParam);
  rethrowWindowException();
  return r;
}

LRESULT WindowBase::sendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  return sendMessageTo(getParent(), message, wParam, lParam);
}

bool WindowBase::setText(const std::string& text) {
  if (!hwnd) return false;
  const WString converted = toUtf16(text);
  return sendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(converted.c_str())) > 0;
}

WString WindowBase::getTextW() {
  const int n = GetWindowTextLengthW(hwnd);
  WString buffer(static_cast<size_t>(n) + 1, WCHAR(0));
  GetWindowTextW(hwnd, buffer.data(), n + 1);
  buffer.resize(static_cast<size_t>(n));
  checkUtf16(buffer);
  return buffer;
}

std::string WindowBase::getText() { return toUtf8(getTextW()); }

LRESULT WindowBase::windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  return onMessage(h, message, wParam, lParam);
}

LRESULT WindowBase::onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(h, message, wParam, lParam);
}

LRESULT WindowBase::onControlMessage(HWND, UINT, WPARAM, LPARAM) { return -1; }
LRESULT WindowBase::onSubclassMessage(HWND, UINT, WPARAM, LPARAM) { return -1; }

LRESULT CALLBACK classWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* candidate = cs ? static_cast<WindowBase*>(cs->lpCreateParams) : nullptr;
    // Anything else than an object of ours in its own create() is answered as for an unbound window.
    if (candidate && creatingObjects.count(candidate)) {
      candidate->hwnd = hwnd;
      WindowBase::bind(hwnd, candidate->shared_from_this());
    }
  }
  // Held here so that unbinding at WM_NCDESTROY cannot release the object under its own handler.
  const std::shared_ptr<WindowBase> object = WindowBase::find(hwnd);
  if (!object) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT r = guarded(message, [&] { return object->windowProc(hwnd, message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    WindowBase::unbind(hwnd);
    object->hwnd = nullptr;
  }
  return r;
}

LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = WindowBase::bindings().find(hwnd);
  if (found == WindowBase::bindings().end() || !found->second.original)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC original = found->second.original;
  const std::shared_ptr<WindowBase> object = found->second.object;
  guarded(message, [&] { return object->onSubclassMessage(hwnd, message, wParam, lParam); });
  const LRESULT r = CallWindowProcW(original, hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // A framework window was unbound by classWindowProc already; a system control's entries go here,
    // so that no later message for its dead handle can reach a released object.
    WindowBase::unbind(hwnd);
    object->windowGone = true;
  }
  return r;
}
