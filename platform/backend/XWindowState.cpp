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

unsigned heldButtons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return SDL_GetGlobalMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK);
  // Asked of the server itself: SDL's own answer may be one it kept from the pointer's last move.
  ::Window root = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &mask);
  return ((mask & Button1Mask) ? SDL_BUTTON_LMASK : 0) | ((mask & Button2Mask) ? SDL_BUTTON_MMASK : 0) |
         ((mask & Button3Mask) ? SDL_BUTTON_RMASK : 0);
}

bool reportReleases(SDL_Window* window, unsigned buttons) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  for (unsigned button = Button1; button <= Button3; ++button) {
    if (!(buttons & SDL_BUTTON(button))) continue;
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.window = info.info.x11.window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.time = CurrentTime;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    XSendEvent(display, info.info.x11.window, False, ButtonReleaseMask, &event);
  }
  XFlush(display);
  return true;
}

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
  // Only the program's own windows are asked for their parents (a window manager's frames): another
  // program's window, a frame's frame included, may be gone by the time a question about it arrives.
  for (::Window mine : known) {
    ::Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (mine == focus) return false;
    if (XQueryTree(display, mine, &root, &parent, &children, &count) == 0) continue;
    if (children) XFree(children);
    if (parent == focus || root == focus) return false;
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
