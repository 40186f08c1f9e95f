// The application object: the main window made, then the message loop until WM_QUIT.
#include "Win32Frame.h"

#include <exception>
#include <utility>

#include "ProgrammingError.h"
#include "WindowBase.h"

int Win32Frame::setMainWindow(std::shared_ptr<Frame> window) {
  // The window replaces any earlier one; it is used at the next run.
  mainWindow = std::move(window);
  return 0;
}

int Win32Frame::setWindowRect(int newX, int newY, int newWidth, int newHeight) {
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  return 0;
}

int Win32Frame::setStyle(UINT newStyle) {
  style = newStyle;
  return 0;
}

int Win32Frame::run() {
  if (!mainWindow) programmingError("Win32Frame::run without a main window");
  instance = GetModuleHandleW(nullptr);
  // The main window is made with the stored style and rectangle, with no parent and no menu; any
  // negative result ends run with -1.
  if (mainWindow->create(style, x, y, width, height, nullptr, nullptr) < 0) return -1;
  mainHwnd = mainWindow->getHwnd();
  const WString tableName = toUtf16("MYACCEL");
  // The accelerator table is loaded from the program's own module; the result is not checked.
  accelerators = LoadAcceleratorsW(instance, tableName.c_str());
  for (;;) {
    getMessageResult = GetMessageW(&msg, nullptr, 0, 0);
    // WM_QUIT (0) and a GetMessage failure (−1) both end the loop with 0. getMessageResult keeps
    // which of the two it was.
    if (getMessageResult == 0 || getMessageResult == -1) return 0;
    // A keystroke that matches an accelerator is sent to the main window as a command and is
    // neither translated nor dispatched.
    if (TranslateAcceleratorW(mainHwnd, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    // An exception stored while the message was dispatched is thrown here and leaves run.
    rethrowWindowException();
  }
}

void Win32Frame::destroyWindows() {
  // The main window is destroyed first, then every bound window that still exists; IsWindow skips
  // the ones already destroyed with their parent.
  if (mainWindow && IsWindow(mainWindow->getHwnd())) DestroyWindow(mainWindow->getHwnd());
  for (HWND window : WindowBase::boundWindows())
    if (IsWindow(window)) DestroyWindow(window);
  try {
    // Exceptions stored during destruction are discarded, so this cleanup does not throw
    // std::exception.
    rethrowWindowException();
  } catch (const std::exception&) {
  }
}
