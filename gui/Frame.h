// The base of a top-level window: registers its class, then creates its window.
#pragma once

#include <string>

#include "WindowObject.h"

class Frame : public WindowObject {
 public:
  explicit Frame(std::string title);

  using WindowBase::create;
  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // −1 when the class cannot be registered (for instance because it exists already) or the object
  // already has a window, −2 when the window cannot be made.
  virtual int create(UINT style, int x, int y, int width, int height, HWND parent, HMENU menu);
};
