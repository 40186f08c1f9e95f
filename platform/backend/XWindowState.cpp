// The window manager's state of a window, through the extended window manager hints.
#include "backend/XWindowState.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/extensions/sync.h>

#include <algorithm>
#include <optional>

namespace platform {

namespace {
// The atoms of a property of type ATOM; empty when there is none.
std::vector<Atom> atomsOf(Display* display, ::Window window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1024, False, XA_ATOM, &type,
                         &format, &count, &after, &data) != Success)
    return atoms;
  if (type == XA_ATOM && format == 32)
    atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
  if (data) XFree(data);
  return atoms;
}

bool holds(const std::vector<Atom>& atoms, Atom atom) {
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

struct XWindow {
  Display* display = nullptr;
  ::Window window = None;
};

std::optional<XWindow> x11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return XWindow{info.info.x11.display, info.info.x11.window};
}

// The window a running window manager names on the root and on itself (EWMH's check); None without one.
::Window windowManagerCheck(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  auto named = [&](::Window on) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window found = None;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1)
      found = static_cast<::Window>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data) XFree(data);
    return found;
  };
  const ::Window manager = named(DefaultRootWindow(display));
  // A manager that has gone leaves the root's property behind; its own window then no longer answers.
  return manager != None && named(manager) == manager ? manager : None;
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

bool requestMaximized(SDL_Window* window, bool maximized) {
  const auto x = x11Of(window);
  if (!x || windowManagerCheck(x->display) == None) return false;
  const Atom vertical = XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horizontal = XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  const std::vector<Atom> supported = atomsOf(x->display, DefaultRootWindow(x->display), "_NET_SUPPORTED");
  if (!holds(supported, vertical) || !holds(supported, horizontal)) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x->window;
  event.xclient.message_type = XInternAtom(x->display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximized ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = static_cast<long>(vertical);
  event.xclient.data.l[2] = static_cast<long>(horizontal);
  event.xclient.data.l[3] = 1;  // the request comes from an application
  XSendEvent(x->display, DefaultRootWindow(x->display), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
  XFlush(x->display);
  return true;
}

std::optional<ConfiguredFrame> configuredFrame(const SDL_SysWMmsg& message, const std::vector<SDL_Window*>& ours) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify) return std::nullopt;
  const XConfigureEvent& configure = message.msg.x11.event.xconfigure;
  for (SDL_Window* window : ours) {
    const auto x = x11Of(window);
    if (!x || x->window != configure.window) continue;
    ConfiguredFrame frame{window, configure.x, configure.y, configure.width, configure.height};
    // The server's own event gives the place in the parent (a window manager's frame); the manager's
    // synthetic one gives it on the screen.
    if (!configure.send_event) {
      ::Window child = None;
      XTranslateCoordinates(x->display, x->window, DefaultRootWindow(x->display), 0, 0, &frame.x, &frame.y, &child);
    }
    return frame;
  }
  return std::nullopt;
}

bool isMaximized(SDL_Window* window) {
  const auto x = x11Of(window);
  if (!x) return false;
  const std::vector<Atom> state = atomsOf(x->display, x->window, "_NET_WM_STATE");
  return holds(state, XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_VERT", False)) &&
         holds(state, XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
}

FrameCounter::FrameCounter(SDL_Window* window) {
  const auto x = x11Of(window);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!x || !XSyncQueryExtension(x->display, &eventBase, &errorBase) || !XSyncInitialize(x->display, &major, &minor))
    return;
  XSyncValue zero;
  XSyncIntToValue(&zero, 0);
  // The first counter is the basic one, which the layer never answers requests on (it lists no
  // _NET_WM_SYNC_REQUEST protocol); the second the extended one.
  basic_ = XSyncCreateCounter(x->display, zero);
  counter_ = XSyncCreateCounter(x->display, zero);
  const unsigned long counters[2] = {basic_, counter_};
  XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_SYNC_REQUEST_COUNTER", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(counters), 2);
  display_ = x->display;
}

FrameCounter::~FrameCounter() {
  if (display_ == nullptr) return;
  XSyncDestroyCounter(static_cast<Display*>(display_), basic_);
  XSyncDestroyCounter(static_cast<Display*>(display_), counter_);
}

void FrameCounter::begin() {
  if (display_ == nullptr) return;
  ++value_;
  set();
}

void FrameCounter::end() {
  if (display_ == nullptr) return;
  ++value_;
  set();
  XFlush(static_cast<Display*>(display_));
}

void FrameCounter::set() {
  XSyncValue value;
  XSyncIntsToValue(&value, static_cast<unsigned>(value_ & 0xffffffff), static_cast<int>(value_ >> 32));
  XSyncSetCounter(static_cast<Display*>(display_), counter_, value);
}

}  // namespace platform
