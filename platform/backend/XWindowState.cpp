// The window manager's state of a window, through the extended window manager hints.
#include "backend/XWindowState.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace platform {

namespace {
bool hasState(Display* display, ::Window window, Atom state) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                         &type, &format, &count, &after, &data) != Success)
    return false;
  bool found = false;
  if (type == XA_ATOM && format == 32)
    for (unsigned long i = 0; i < count; ++i) found = found || reinterpret_cast<Atom*>(data)[i] == state;
  if (data) XFree(data);
  return found;
}
}  // namespace

bool focusWithAnotherProgram(const std::vector<SDL_Window*>& ours) {
  Display* display = nullptr;
  std::vector<::Window> known;
  for (SDL_Window* window : ours) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    known.push_back(info.info.x11.window);
  }
  if (!display) return false;
  ::Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  if (focus == None || focus == PointerRoot) return false;
  // Only the program's own windows are asked for their parents: another program's may be gone already.
  for (size_t i = 0; i < known.size(); ++i) {
    ::Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (known[i] == focus) return false;
    if (XQueryTree(display, known[i], &root, &parent, &children, &count) == 0) continue;
    if (children) XFree(children);
    if (parent == focus || root == focus) return false;
    if (parent != None && parent != root) known.push_back(parent);
  }
  return true;
}

void leaveFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  if (!hasState(display, info.info.x11.window, fullScreen)) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = info.info.x11.window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // _NET_WM_STATE_REMOVE
  event.xclient.data.l[1] = static_cast<long>(fullScreen);
  event.xclient.data.l[3] = 1;  // the request comes from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
  XFlush(display);
}

}  // namespace platform
