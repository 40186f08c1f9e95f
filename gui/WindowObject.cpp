// Window objects: creation, the geometry cache, child lists and the fit layout of the children.
#include "WindowObject.h"

#include <algorithm>
#include <utility>

#include "ProgrammingError.h"

HWND mainWindowHandle = nullptr;
std::shared_ptr<StatusBar> processStatusBar;

WindowObject::WindowObject(std::string title) : WindowBase(std::move(title)) {}

void WindowObject::cachePosition(LPARAM lParam) {
  x = LOWORD(lParam);
  y = HIWORD(lParam);
}

void WindowObject::cacheSize(LPARAM lParam) {
  width = LOWORD(lParam);
  height = HIWORD(lParam);
}

// The geometry cache is updated before onMessage, so a derived handler already sees the new
// values. WM_CREATE replaces the creation request, which may be CW_USEDEFAULT, with the origin and
// the client size.
LRESULT WindowObject::windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      cachePosition(lParam);
      break;
    case WM_SIZE:
      cacheSize(lParam);
      // The tracked children are laid out before onMessage runs for the size change.
      fitLayout(h);
      break;
    case WM_CREATE: {
      RECT rc{};
      GetClientRect(h, &rc);
      x = 0;
      y = 0;
      width = rc.right;
      height = rc.bottom;
      break;
    }
    default:
      break;
  }
  return onMessage(h, message, wParam, lParam);
}

std::vector<std::shared_ptr<WindowObject>> WindowObject::childrenToLayOut() {
  // A copy: a child's own handlers may add or remove children while the layout runs.
  std::vector<std::shared_ptr<WindowObject>> order(children.rbegin(), children.rend());
  // Drops null entries and children whose mode entry is gone, such as those removed by
  // removeChild.
  std::erase_if(order, [this](const auto& child) { return !child || !layoutModes.count(child.get()); });
  return order;
}

int WindowObject::layoutModeOf(WindowObject* child) {
  const auto mode = layoutModes.find(child);
  // Only 1 to 3 are valid. addChild stores a mode only when at least one fit flag is set, so 0
  // never reaches this map.
  if (mode == layoutModes.end() || mode->second < FIT_WIDTH || mode->second > FILL)
    programmingError("a tracked child without a valid layout mode");
  return mode->second;
}

// Each child keeps its own extent on the axis it does not fit. For example, a FIT_WIDTH child at
// client y 30 with height 20, inside a 400-wide window, is moved to (0, 30, 400, 20).
void WindowObject::fitLayout(HWND h) {
  RECT rc{};
  GetClientRect(h, &rc);
  const int w = rc.right - rc.left;
  const int hgt = rc.bottom - rc.top;
  for (const auto& child : childrenToLayOut()) {
    const HWND ch = child->getHwnd();
    // The child's rectangle in this window's client coordinates, also when this window has a frame.
    RECT cr{};
    GetWindowRect(ch, &cr);
    POINT topLeft{cr.left, cr.top};
    POINT bottomRight{cr.right, cr.bottom};
    ScreenToClient(h, &topLeft);
    ScreenToClient(h, &bottomRight);
    switch (layoutModeOf(child.get())) {
      case FIT_WIDTH:
        MoveWindow(ch, 0, topLeft.y, w, bottomRight.y - topLeft.y, TRUE);
        break;
      case FIT_HEIGHT:
        MoveWindow(ch, topLeft.x, 0, bottomRight.x - topLeft.x, hgt, TRUE);
        break;
      // This branch handles FILL (3), the only value left after layoutModeOf's check, and covers
      // the whole client area.
      default:
        MoveWindow(ch, 0, 0, w, hgt, TRUE);
        break;
    }
  }
}

LRESULT WindowObject::onSubclassMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && toolTip) toolTip->updateRect();
  // subclassProc discards this result and returns the original procedure's result instead.
  return onControlMessage(h, message, wParam, lParam);
}

// Only stores a request; it takes effect at the next createChild and does not move a window that
// already exists.
int WindowObject::setBounds(int newX, int newY, int newWidth, int newHeight) {
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  return 0;
}

int WindowObject::setStyle(UINT newStyle) {
  style = newStyle;
  return 0;
}

int WindowObject::addStyle(UINT bits) {
  style |= bits;
  return 0;
}

UINT WindowObject::getStyle() { return style; }

int WindowObject::setExStyle(UINT newExStyle) {
  exStyle = newExStyle;
  return 0;
}

int WindowObject::addExStyle(UINT bits) {
  exStyle |= bits;
  return 0;
}

UINT WindowObject::getExStyle() { return exStyle; }

int WindowObject::addChild(std::shared_ptr<WindowObject> child, UINT childId, bool fitWidth, bool fitHeight) {
  if (!child) programmingError("addChild without a child");
  // The child is always created with this window as its parent. It is tracked only when it got a
  // window and a fit flag is set.
  const int r = child->createChild(getHwnd(), childId);
  if (child->getHwnd() && (fitWidth || fitHeight)) {
    // A child added again keeps its one place in the list and takes the new mode.
    if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
    // Setting both flags gives 1 + 2 = 3, which is FILL.
    layoutModes[child.get()] = (fitWidth ? FIT_WIDTH : 0) + (fitHeight ? FIT_HEIGHT : 0);
  }
  return r;
}

void WindowObject::destroyChild(WindowObject& child) { child.destroyWindow(); }

int WindowObject::removeChild(std::shared_ptr<WindowObject> child) {
  if (!child) return 0;
  const auto tracked = std::find(children.begin(), children.end(), child);
  if (tracked != children.end()) {
    layoutModes.erase(child.get());
    children.erase(tracked);
    destroyChild(*child);
    return afterHandlers(0);
  }
  // An untracked child is destroyed only when this window is its parent.
  if (getHwnd() && getHwnd() == child->getParent()) destroyChild(*child);
  return afterHandlers(0);
}

int WindowObject::setToolTip(std::shared_ptr<ToolTip> tip) {
  if (!tip) return -1;
  toolTip = tip;
  // The result of create is returned, but addTool runs whichever way create went.
  const int r = tip->create(getHwnd());
  tip->addTool();
  return r;
}

HWND WindowObject::getMainWindowHandle() { return mainWindowHandle; }

int WindowObject::createChild(HWND parent, UINT childId) {
  // A child window takes its id in the menu parameter of the create call.
  return create(exStyle, style, x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId)));
}

// Each of these returns −1 when there is no window. Otherwise it returns the platform's BOOL,
// raised again first if a handler threw.
int WindowObject::show(int cmdShow) { return getHwnd() ? afterHandlers(ShowWindow(getHwnd(), cmdShow)) : -1; }
int WindowObject::hide() { return getHwnd() ? afterHandlers(ShowWindow(getHwnd(), SW_HIDE)) : -1; }
int WindowObject::enable() { return getHwnd() ? afterHandlers(EnableWindow(getHwnd(), TRUE)) : -1; }
int WindowObject::disable() { return getHwnd() ? afterHandlers(EnableWindow(getHwnd(), FALSE)) : -1; }

int WindowObject::setStatusText(const std::string& text) {
  // Without a status bar the text is dropped, and the call still returns 0.
  if (processStatusBar) processStatusBar->setText(text);
  return 0;
}
