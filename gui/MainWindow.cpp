// The main window's base: menu bar, status bar, rebar, and the children docked between them.
#include "MainWindow.h"

#include <utility>

#include "ProgrammingError.h"

MainWindow::MainWindow(std::string title) : Frame(std::move(title)) {}

// Only a flag is set: the rebar is made on WM_CREATE, so this must be called before create for the
// window to get one.
int MainWindow::enableRebar() {
  useRebar = true;
  return 0;
}

bool MainWindow::setMenu(WindowMenu& menu) {
  // False when there is no window yet; otherwise the SetMenu result goes through afterHandlers.
  return getHwnd() && afterHandlers(SetMenu(getHwnd(), menu.getHandle()));
}

int MainWindow::registerMainWindow() {
  // Only the first call records a handle; any later call returns -1 and leaves the recorded one in
  // place.
  if (mainWindowHandle) return -1;
  mainWindowHandle = getHwnd();
  return 0;
}

// Each band call returns -1 when the rebar was not enabled or has not been made yet.
int MainWindow::setBandInfo(REBARBANDINFOW band) { return hasRebar() ? rebar->setBandInfo(band) : -1; }
int MainWindow::addWindowBand(WindowObject& window) { return hasRebar() ? rebar->insertBand(window) : -1; }
int MainWindow::addToolBarBand(ToolBarEx& toolBar) { return hasRebar() ? rebar->insertToolBar(toolBar) : -1; }

int MainWindow::setStatusBar(std::shared_ptr<StatusBar> bar, const std::string& text) {
  if (!bar) programmingError("setStatusBar without a status bar");
  const int r = bar->create(getHwnd(), text);
  // The bar is tracked only when its window exists. Its height then comes off the docking area,
  // and it receives every forwarded WM_SIZE.
  if (bar->getHwnd()) {
    sizeForward.push_back(bar->getHwnd());
    processStatusBar = bar;
  }
  return r;
}

LRESULT MainWindow::windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (useRebar) {
        rebar = std::make_shared<Rebar>("Rebar");
        // The rebar is made here, during creation, and added as the child with id 0 and both fit
        // flags set.
        addChild(rebar, 0, true, true);
      }
      // The result is ignored: a later main window leaves the first recorded handle in place.
      registerMainWindow();
      break;
    case WM_MOVE:
      cachePosition(lParam);
      break;
    case WM_SIZE:
      cacheSize(lParam);
      dockingLayout(h);
      // The tracked children are laid out first. Then each forwarded window gets the same WM_SIZE,
      // the most recently added one first.
      for (auto target = sizeForward.rbegin(); target != sizeForward.rend(); ++target)
        sendMessageTo(*target, WM_SIZE, wParam, lParam);
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Of all notifications, only the rebar's height change is acted on; the header pointer is
      // checked for null first.
      if (hasRebar() && header && header->hwndFrom == rebar->getHwnd() &&
          header->code == static_cast<UINT>(RBN_HEIGHTCHANGE))
        onRebarHeightChange(h);
      break;
    }
    default:
      break;
  }
  // Every message, handled above or not, still reaches onMessage, and its result is returned.
  return onMessage(h, message, wParam, lParam);
}

void MainWindow::dockingLayout(HWND h) {
  RECT rc{};
  GetClientRect(h, &rc);
  const int w = rc.right - rc.left;
  if (processStatusBar) {
    RECT sb{};
    GetWindowRect(processStatusBar->getHwnd(), &sb);
    // The status bar's window height plus a 2-pixel gap comes off the bottom. For example, a
    // 600-pixel client area and a 22-pixel bar leave 576.
    rc.bottom -= (sb.bottom - sb.top) + 2;
  }
  const int hgt = rc.bottom - rc.top;
  const int r = rebarHeight;
  // Cached tops of children that no longer have a layout mode are dropped before the layout runs.
  std::erase_if(topsBelowRebar, [this](const auto& entry) { return !layoutModes.count(entry.first); });
  for (const auto& child : childrenToLayOut()) {
    const HWND ch = child->getHwnd();
    const int mode = layoutModeOf(child.get());
    // Without a rebar, FILL takes the whole free area. FIT_HEIGHT keeps its x and width and takes
    // the full height. Any other mode keeps its y and height and takes the full width.
    if (!hasRebar()) {
      if (mode == FILL) MoveWindow(ch, 0, 0, w, hgt, TRUE);
      else if (mode == FIT_HEIGHT) MoveWindow(ch, child->x, 0, child->width, hgt, TRUE);
      else MoveWindow(ch, 0, child->y, w, child->height, TRUE);
      continue;
    }
    if (ch == rebar->getHwnd()) {
      // The rebar is moved over the free area without repainting during the move, then invalidated
      // as a whole.
      MoveWindow(ch, 0, 0, w, hgt, FALSE);
      InvalidateRect(ch, nullptr, TRUE);
    } else if (mode == FILL) {
      // Docked children start 2 pixels below rebarHeight, which already holds its own 2-pixel
      // margin: a rebar client 30 high gives r 32, so the child goes at y 34 with height hgt − 32.
      MoveWindow(ch, 0, r + 2, w, hgt - r, TRUE);
    } else if (mode == FIT_HEIGHT) {
      MoveWindow(ch, child->x, r + 2, child->width, hgt - r, TRUE);
    } else {
      // try_emplace stores the child's y only the first time. Later layouts reuse that stored
      // value, so with y 10 and r 32 the child goes to 44 on every pass.
      const int top = topsBelowRebar.try_emplace(child.get(), child->y).first->second;
      MoveWindow(ch, 0, r + 2 + top, w, child->height, TRUE);
    }
  }
}

void MainWindow::onRebarHeightChange(HWND h) {
  InvalidateRect(h, nullptr, TRUE);
  // The frame is invalidated and the rebar painted at once before its client height is read.
  UpdateWindow(rebar->getHwnd());
  RECT rc{};
  GetClientRect(rebar->getHwnd(), &rc);
  rebarHeight = (rc.bottom - rc.top) + 2;
  RECT wr{};
  GetWindowRect(h, &wr);
  // The synthetic WM_SIZE carries the outer window size. cacheSize stores that size, dockingLayout
  // reads the client rect itself, and the forwarded children are resized again.
  sendMessage(WM_SIZE, 0, MAKELONG(wr.right - wr.left, wr.bottom - wr.top));
}
