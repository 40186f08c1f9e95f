// The picture panel: hosts the picture window and keeps it the size of the pane.
#include "SubPanel2.h"

#include "AppWindows.h"

SubPanel2::SubPanel2(std::string title, const std::string& className) : WindowObject(std::move(title)) {
  describeWindowClass(wc, nullptr, buttonFaceBrush());
  setClassName(className);
  registerClass();
}

// The picture window is made here at the panel's creation. The strip's recalc and recolour use
// graphicFrame without checking it.
LRESULT SubPanel2::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      graphicFrame = std::make_shared<GraphicFrame>("GraphicFrame", "GraphicFrame");
      graphicFrame->setBounds(0, 0, 256, 256);
      graphicFrame->setStyle(CHILD_STYLE);
      // If the picture window cannot be made, WM_CREATE returns -1 and the panel's own creation
      // fails. The 256-by-256 bounds are only the starting size.
      return addChild(graphicFrame, GRAPHICFRAME, true, true) == 0 ? 0 : -1;
    case WM_PAINT:
      paintNothing(hwnd);
      return 0;
    case WM_DESTROY:
      return 0;
    default:
      if (isIgnoredPanelMessage(message)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
