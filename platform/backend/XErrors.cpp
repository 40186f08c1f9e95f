// The X error handler that lets SDL's late wakes and errors about other programs' windows pass.
#include "backend/XErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>
#include <unordered_set>

namespace platform {

namespace {
XErrorHandler previous = nullptr;

// Errors may come on any thread that uses a connection (SDL wakes a wait from other threads).
std::mutex ownLock;
std::unordered_set<XID> own;  // never shrinks: an id once the program's stays out of every other's range

bool isOwn(XID window) {
  std::lock_guard<std::mutex> hold(ownLock);
  return own.count(window) != 0;
}

int handle(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && !isOwn(error->resourceid)) return 0;
  return previous ? previous(display, error) : 0;
}
}  // namespace

void passHarmlessErrors() {
  // SDL has installed its own handler by now; it is kept as the one after this.
  if (XErrorHandler before = XSetErrorHandler(handle); before != handle) previous = before;
}

void ownWindow(unsigned long window) {
  std::lock_guard<std::mutex> hold(ownLock);
  own.insert(window);
}

void ownWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) ownWindow(info.info.x11.window);
}

}  // namespace platform
