// The dialog manager's state of each dialog window, kept beside the window: the window's 30 extra bytes
// cannot hold pointers on this 64-bit layer.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

class DialogManager {
 public:
  // The dialog's direct children in creation order.
  static std::vector<HWND> children(HWND dialog);
  // The dialog's direct children that take part in Tab navigation, in creation order.
  static std::vector<HWND> tabStops(HWND dialog);
  // The direct child of `dialog` that holds (or contains) `window`; nullptr for the dialog itself or outside.
  static HWND directChild(HWND dialog, HWND window);
  // Moves the focus to the next (or previous) tab stop after the one holding the focus, wrapping.
  static void moveFocus(HWND dialog, bool backwards);
  // Called when the dialog is activated: the focus goes back where it was, or to the first tab stop.
  static void restoreFocus(HWND dialog);
  // In a dialog with a default button: a focused push button shows the default border, and otherwise the
  // dialog's default button does.
  static void followFocus(HWND dialog);
  // The push button Enter presses: the focused one, else the dialog's default (IDOK without one).
  static int enterId(HWND dialog);
};

}  // namespace platform
