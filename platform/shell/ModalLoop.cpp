// The modal windows' loop: the owner disabled, messages dispatched, a quit passed on.
#include "shell/ModalLoop.h"

namespace platform {

ModalLoop::ModalLoop(HWND owner)
    : topOwner(owner ? GetAncestor(owner, GA_ROOT) : nullptr),
      ownerWasEnabled(topOwner && IsWindowEnabled(topOwner)) {}

bool ModalLoop::run(HWND dialog, bool& done) {
  // Disabled only now, once the dialog exists, so the activation can pass straight to it.
  if (ownerWasEnabled) EnableWindow(topOwner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  bool quit = false;
  int quitCode = 0;
  MSG msg{};
  while (!done && IsWindow(dialog)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (got == -1) break;
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  done = true;  // from here on the dialog's destruction is ours, not one that must wake the loop
  // The owner comes back before the dialog goes, so the activation returns to it rather than elsewhere.
  if (ownerWasEnabled && IsWindow(topOwner)) EnableWindow(topOwner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (topOwner && IsWindow(topOwner)) SetActiveWindow(topOwner);
  if (quit) PostQuitMessage(quitCode);
  return !quit;
}

HFONT dialogFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HWND createControl(HWND dialog, const char16_t* className, const char16_t* text, DWORD style, int id,
                   const RECT& bounds) {
  HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                                 bounds.right - bounds.left, bounds.bottom - bounds.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont()), FALSE);
  return control;
}

}  // namespace platform
