// The loop of the layer's modal windows (message box, file dialog): the owner takes no input while it runs,
// every other message of the thread is dispatched, and a quit request is passed on to the loop outside.
#pragma once

#include <windows.h>

namespace platform {

class ModalLoop {
 public:
  // `owner` may be a child window or null; its top-level window is the one disabled.
  explicit ModalLoop(HWND owner);
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // The top-level window that owns the modal one (null without owner).
  HWND owner() const { return topOwner; }
  // Shows `dialog`, runs until `done` is set or the dialog is gone, then sets `done`, re-enables and
  // re-activates the owner and destroys the dialog. False when WM_QUIT ended the loop (it is posted again).
  bool run(HWND dialog, bool& done);

 private:
  HWND topOwner;
  bool ownerWasEnabled;
};

// Wakes a loop waiting in GetMessageW so it sees that its window went away under it (destroyed with its owner).
inline void wakeModalLoop() { PostMessageW(nullptr, WM_NULL, 0, 0); }

// The font of the layer's own dialogs.
HFONT dialogFont();
// Creates a child control of a dialog in its font.
HWND createControl(HWND dialog, const char16_t* className, const char16_t* text, DWORD style, int id,
                   const RECT& bounds);

}  // namespace platform
