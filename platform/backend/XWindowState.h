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

// The mouse buttons the device holds now, as SDL_BUTTON(1) to SDL_BUTTON(3). Also on a display other than X11.
unsigned heldButtons(SDL_Window* window);

// Has SDL read a release of each of these buttons (SDL_BUTTON masks) on the window, as if from the device.
// False, having done nothing, on a display other than X11.
bool reportReleases(SDL_Window* window, unsigned buttons);

// Whether the X input focus is on a window of another program: none of `ours`, their parents (a window
// manager's frames) and the root. False when the focus fell to nothing, or on a display other than X11.
bool focusWithAnotherProgram(const std::vector<SDL_Window*>& ours);

}  // namespace platform
