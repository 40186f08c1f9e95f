// The window manager's state of a window, through Xlib. Apart from Sdl.cpp because Xlib's names clash with
// the layer's Windows ones.
#pragma once

#include <vector>

struct SDL_Window;

namespace platform {

// A window manager may give its full-screen state to a borderless window sized to the whole screen (mutter
// does, when the layer maximises a window on a desktop without panels) and then keep the window at the
// screen's size whatever the program asks. When the window is in that state, asks the manager to take it
// out; otherwise, or on a display other than X11, does nothing.
void leaveFullScreen(SDL_Window* window);

// Whether the X input focus is on a window of another program: none of `ours` and none of their ancestors
// (a window manager's frame, the root). False when the focus fell to nothing, or on a display other than X11.
bool focusWithAnotherProgram(const std::vector<SDL_Window*>& ours);

}  // namespace platform
