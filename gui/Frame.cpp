// The top-level window's class registration and creation.
#include "Frame.h"

#include <utility>

// Frame handles no message itself, so every message a derived windowProc passes on reaches the
// default window procedure.
Frame::Frame(std::string title) : WindowObject(std::move(title)) {}

LRESULT Frame::onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(h, message, wParam, lParam);
}

int Frame::create(UINT newStyle, int newX, int newY, int newWidth, int newHeight, HWND parent, HMENU menu) {
  const int registered = registerClass();
  // A nonzero result from registerClass is returned unchanged and no window is made; otherwise the
  // inherited create runs with no extended style, and its result is returned.
  if (registered != 0) return registered;
  return create(0u, newStyle, newX, newY, newWidth, newHeight, parent, menu);
}
