// Another program's windows: frames made and destroyed around the window under test while the focus moves.
#include "ForeignClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The top-level window named `title`, or None.
Window windowNamed(Display* display, const char* title) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  Window found = None;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

int run(const char* title, int rounds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 3;
  const Window root = DefaultRootWindow(display);
  Window ours = None;
  for (int i = 0; i < 300 && (ours = windowNamed(display, title)) == None; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (ours == None) return 4;
  XWindowAttributes attributes;
  for (int i = 0; i < 300 && XGetWindowAttributes(display, ours, &attributes) && attributes.map_state != IsViewable;
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom answer = XInternAtom(display, "QUORVEX_TEST_ANSWER", False);
  const Window mine = XCreateSimpleWindow(display, root, 500, 20, 100, 100, 0, 0, 0);
  XMapWindow(display, mine);
  // The window under test goes into a new frame (a frame and an inner window, as some managers make them),
  // and the frame it was in goes.
  Window frame = None;
  const auto reframe = [&](int x, int y) {
    const Window next = XCreateSimpleWindow(display, root, x, y, 340, 260, 0, 0, 0);
    const Window inner = XCreateSimpleWindow(display, next, 2, 2, 336, 256, 0, 0, 0);
    XMapWindow(display, inner);
    XMapWindow(display, next);
    XReparentWindow(display, ours, inner, 4, 4);
    if (frame != None) XDestroyWindow(display, frame);
    frame = next;
    XSync(display, False);
  };
  using Clock = std::chrono::steady_clock;
  reframe(30, 20);
  for (int round = 0; round < rounds; ++round) {
    // The focus on the window long enough for it to count, and a clipboard request from a window that is
    // gone before the answer.
    XSetInputFocus(display, ours, RevertToPointerRoot, CurrentTime);
    const Window asker = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, targets, answer, asker, CurrentTime);
    XDestroyWindow(display, asker);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // The focus to a window of this client, while the window under test is framed anew again and again.
    XSetInputFocus(display, mine, RevertToPointerRoot, CurrentTime);
    for (const auto until = Clock::now() + std::chrono::milliseconds(300); Clock::now() < until;)
      reframe(30 + round % 20, 20);
  }
  XReparentWindow(display, ours, root, 40, 30);
  XDestroyWindow(display, frame);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

pid_t startForeignClient(const char* title, int rounds) {
  const pid_t child = fork();
  if (child == 0) _exit(run(title, rounds));
  return child;
}
