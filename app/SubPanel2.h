// The picture panel: the lower pane of the main panel's splitter, hosting the picture window.
#pragma once

#include <memory>
#include <string>

#include "GraphicFrame.h"
#include "WindowObject.h"

class SubPanel2 : public WindowObject {
 public:
  enum CMD { GRAPHICFRAME = 255 };

  SubPanel2(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::shared_ptr<GraphicFrame> graphicFrame;
};
