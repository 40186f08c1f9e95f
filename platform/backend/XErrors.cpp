// The X error handler that lets SDL's late wakes pass.
#include "backend/XErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {

namespace {
XErrorHandler previous = nullptr;

int handle(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous ? previous(display, error) : 0;
}
}  // namespace

void tolerateLateWakeups() {
  // SDL has installed its own handler by now; it is kept as the one after this.
  if (XErrorHandler before = XSetErrorHandler(handle); before != handle) previous = before;
}

}  // namespace platform
