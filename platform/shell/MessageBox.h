// The message box window: its text, its buttons and the answer; what the test driver reads of an open box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shell/ModalWindows.h"

namespace platform {

class MessageBox {
 public:
  static constexpr const char16_t* className = u"#32770";
  // A box without a cancel answer (Yes/No) shows its close box disabled.
  static constexpr const char16_t* noCloseClassName = u"#32770 without close";

  MessageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT type);
  int show();

  // The innermost box now open, or null.
  static HWND current();
  // The text of an open box (empty for any other window).
  static std::u16string textOf(HWND box);
  static void registerClass();

 private:
  using Windows = ModalWindows<MessageBox>;
  friend Windows;
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void layOut();
  // The answer of the close box or Escape; 0 when the box has no such answer (Yes/No).
  int cancelAnswer() const;

  HWND owner;
  std::u16string text;
  std::u16string caption;
  std::vector<int> buttons;
  int defaultButton = 0;  // index into buttons
  HWND window = nullptr;
  RECT textArea{};
  int answer = 0;
  bool done = false;
};

}  // namespace platform
