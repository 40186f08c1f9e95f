// The splitter: panes around the bar, its range and position, and dragging the bar.
#include "Split.h"

#include <utility>

#include "GdiObject.h"
#include "ProgrammingError.h"

// The direction is stored as 1 or 0.
Split::Split(std::string title, bool isVertical) : WindowObject(std::move(title)), vertical(isVertical ? 1 : 0) {
  wc.style = 0;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.lpszMenuName = nullptr;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The bar is the splitter's own background between the panes.
  wc.hbrBackground = buttonFaceBrush();
  setClassName("Split");
  setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // The class fields are filled before registration; the registerClass result is ignored.
  registerClass();
}

int Split::addChild(std::shared_ptr<WindowObject> pane, UINT paneId, bool, bool) {
  if (!pane) programmingError("Split::addChild without a pane");
  // Once the maximum of two panes is reached, a further pane is refused with -1 and no window is
  // made.
  if (static_cast<int>(panes.size()) >= maxPanes) return -1;
  const int r = pane->createChild(getHwnd(), paneId);
  // A pane is kept, and the layout redone, only when its window was made; createChild's result is
  // returned either way.
  if (pane->getHwnd()) {
    panes.push_back(pane);
    relayout();
  }
  return r;
}

int Split::setRange(int position, int min, int max) {
  // The values are taken only when min is non-negative; otherwise all three stay as they were.
  // currentPosition is not touched, so a live bar moves only at the next drag or WM_CREATE.
  if (min >= 0 && (min <= max || position <= max)) {
    minPosition = min;
    maxPosition = max;
    committedPosition = position;
  }
  return 0;
}

int Split::setPosition(int position) {
  // An out-of-range position is ignored, but the layout is redone anyway.
  if (minPosition <= position && position <= maxPosition) committedPosition = currentPosition = position;
  relayout();
  return 0;
}

int Split::getPosition() { return currentPosition; }

int Split::setNotify(bool on) {
  notifyParent = on;
  return 0;
}

int Split::relayout() {
  // The splitter sends itself a WM_SIZE with its cached size, so layoutPanes runs again.
  sendMessage(WM_SIZE, 0, MAKELONG(width, height));
  return 0;
}

void Split::layoutPanes(int clientWidth, int clientHeight) {
  const int s = currentPosition;
  const int b = barThickness;
  for (size_t i = 0; i < panes.size(); ++i) {
    const HWND pane = panes[i]->getHwnd();
    const bool first = i == 0;
    // For example, with a vertical bar at s 100, b 5 and a client height of 300, the first pane
    // takes y 0 to 100 and the second starts at y 105 with height 195. The horizontal case does
    // the same along x.
    if (vertical) MoveWindow(pane, 0, first ? 0 : s + b, clientWidth, first ? s : clientHeight - b - s, TRUE);
    else MoveWindow(pane, first ? 0 : s + b, 0, first ? s : clientWidth - b - s, clientHeight, TRUE);
  }
}

void Split::notify() {
  // The parent gets WM_COMMAND with the splitter's id and lParam 0, and only after
  // setNotify(true).
  if (notifyParent) sendToParent(WM_COMMAND, getId(), 0);
}

void Split::onMouse(HWND h, UINT message) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(h, &p);
  // The cursor is clamped into the client area, 0 to width−1 and 0 to height−1.
  mouseX = p.x < 0 ? 0 : p.x >= width ? width - 1 : p.x;
  mouseY = p.y < 0 ? 0 : p.y >= height ? height - 1 : p.y;
  const int along = vertical ? mouseY : mouseX;

  if (message == WM_LBUTTONUP) {
    // endDrag runs before ReleaseCapture. The WM_CAPTURECHANGED that the release causes then finds
    // dragging already 0 and does not end the drag a second time.
    endDrag();
    ReleaseCapture();
    return;
  }
  // A range pinned to a single point at the committed position shows no sizing cursor.
  const bool fixed = minPosition == committedPosition && committedPosition == maxPosition;
  if (!fixed) SetCursor(LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));
  if (message == WM_LBUTTONDOWN) {
    // Capture keeps mouse messages coming while the cursor is outside the splitter.
    SetCapture(h);
    dragging = 1;
    dragStart = along;
    return;
  }
  if (!dragging) return;
  // For example, a committed position of 100, a drag started at 100 and the mouse at 130 give
  // wanted 130. This is clamped to the range, then to the window length minus the bar (400 wide
  // gives at most 395).
  const int wanted = committedPosition + along - dragStart;
  currentPosition = wanted < minPosition ? minPosition : wanted > maxPosition ? maxPosition : wanted;
  const int limit = (vertical ? height : width) - barThickness;
  if (currentPosition > limit) currentPosition = limit;
  // The panes follow the bar on every move, and the parent is notified each time.
  sendMessage(WM_SIZE, 0, MAKELONG(width, height));
  notify();
}

void Split::endDrag() {
  dragging = 0;
  committedPosition = currentPosition;
  notify();
}

LRESULT Split::windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A negative committed position means none was set, so the bar starts at half the splitter's
      // cached length.
      if (committedPosition < 0) committedPosition = (vertical ? height : width) / 2;
      currentPosition = committedPosition;
      break;
    case WM_MOVE:
      cachePosition(lParam);
      break;
    case WM_SIZE:
      cacheSize(lParam);
      layoutPanes(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The panes' notifications, commands and scroll messages are passed to the splitter's parent
      // unchanged.
      sendToParent(message, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      onMouse(h, message);
      break;
    case WM_CAPTURECHANGED:
      // Another window, another program or the system took the mouse: the bar stays where it was dragged.
      if (dragging && reinterpret_cast<HWND>(lParam) != h) endDrag();
      break;
    default:
      break;
  }
  return onMessage(h, message, wParam, lParam);
}
