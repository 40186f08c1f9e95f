// Requests on a destroyed window over a connection of its own, for the wake stress program.
#include "LateWake.h"

#include "backend/XErrors.h"

#include <X11/Xlib.h>

void requestOnDestroyedWindow(bool otherRequest) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  if (otherRequest) {
    // An error about one of the program's own windows, which must not pass.
    platform::ownWindow(gone);
    XMapWindow(display, gone);
  } else {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 8;
    XSendEvent(display, gone, False, NoEventMask, &event);
  }
  XSync(display, False);
  XCloseDisplay(display);
}
