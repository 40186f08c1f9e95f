// The dialog made in code: its class, its window, and the modal loop that runs until endDialog.
#include "DialogBoxClass.h"

#include <utility>

DialogBoxClass::DialogBoxClass(std::string title) : WindowObject(std::move(title)) {
  wc.cbWndExtra = DLGWINDOWEXTRA;
}

LRESULT DialogBoxClass::onMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(h, message, wParam, lParam);
}

void DialogBoxClass::setModeless() { modeless = true; }

int DialogBoxClass::endDialog(int value) {
  result = value;
  ended = 1;
  return value;
}

int DialogBoxClass::isEnded() { return ended; }
int DialogBoxClass::getResult() { return result; }

void DialogBoxClass::handleForeignMessage(MSG& msg) {
  switch (msg.message) {
    case WM_PAINT:
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      break;
    case WM_SYSCOMMAND:
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      SetFocus(getHwnd());
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      MessageBeep(0);
      SetFocus(getHwnd());
      break;
    default:
      break;  // other input for the other windows is dropped while the dialog is modal
  }
}

int DialogBoxClass::doModal(UINT dialogStyle, int dialogX, int dialogY, int dialogWidth, int dialogHeight,
                            HWND parent, HMENU dialogId) {
  MSG msg{};
  registerClass();
  const int r = create(0u, dialogStyle, dialogX, dialogY, dialogWidth, dialogHeight, parent, dialogId);
  if (r != 0) return r;
  while (!ended) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // Pass the quit request on, so that the application loop ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) break;
    if (IsDialogMessageW(getHwnd(), &msg)) {
      // Keyboard navigation and the dialog's own messages.
    } else if (modeless) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      handleForeignMessage(msg);
    }
    rethrowWindowException();
  }
  return result;
}
