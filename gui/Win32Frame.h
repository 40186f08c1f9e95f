// The application object: creates the main window and runs the GUI thread's message loop.
#pragma once

#include <memory>

#include "Frame.h"

class Win32Frame {
 public:
  Win32Frame() = default;
  virtual ~Win32Frame() = default;

  virtual int setMainWindow(std::shared_ptr<Frame> window);
  virtual int setWindowRect(int x, int y, int width, int height);
  virtual int setStyle(UINT style);
  // −1 when the main window cannot be created, 0 when the loop has ended. An exception raised by a
  // handler ends the loop and leaves here.
  virtual int run();
  // Destroys the main window, and any window of the framework left, each after the windows it holds: at the
  // end of the program, so that no window outlives the static objects its messages reach. What their handlers
  // raise meanwhile is dropped.
  virtual void destroyWindows();

 protected:
  std::shared_ptr<Frame> mainWindow;
  MSG msg{};
  HWND mainHwnd = nullptr;
  int getMessageResult = 0;
  HACCEL accelerators = nullptr;
  HINSTANCE instance = nullptr;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
  UINT style = 0;
};
