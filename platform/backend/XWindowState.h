// The window manager's state of a window, through Xlib. Apart from Sdl.cpp because Xlib's names clash with
// the layer's Windows ones.
#pragma once

struct SDL_Window;

namespace platform {

// A window manager may give its full-screen state to a borderless window sized to the whole screen (mutter
// does, when the layer maximises a window on a desktop without panels) and then keep the window at the
// screen's size whatever the program asks. When the window is in that state, asks the manager to take it
// out, which puts it back where it was before, and returns true; otherwise, or on a display other than
// X11, returns false.
bool leaveFullScreen(SDL_Window* window);

}  // namespace platform
