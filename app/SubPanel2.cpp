#include "SubPanel2.h"

#include "PanelMessages.h"

SubPanel2::SubPanel2(std::string title, const std::string& className) : WindowObject(std::move(title)) {
  wc.style = 0;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));  // lives for the whole run
  wc.lpszMenuName = nullptr;
  setClassName(className);
  registerClass();
}

LRESULT SubPanel2::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      graphicFrame = std::make_shared<GraphicFrame>("GraphicFrame", "GraphicFrame");
      graphicFrame->setBounds(0, 0, 256, 256);
      graphicFrame->setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
      addChild(graphicFrame, GRAPHICFRAME, true, true);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      return 0;
    default:
      if (isIgnoredPanelMessage(message)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
