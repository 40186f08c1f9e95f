// The X errors the display backend expects and lets pass. Apart from Sdl.cpp because Xlib's names clash
// with the layer's Windows ones.
#pragma once

struct SDL_Window;

namespace platform {

// From this call on, two kinds of X error are dropped; every other one goes on to the handler before
// (SDL's, then Xlib's default, which ends the program).
// - SDL ends a wait by sending a message to one of the program's windows (the newest) over a second X
//   connection. When the wait has ended anyway and the program destroys that window at once, as it does
//   with a menu or a box, the server may see the destruction first and answer the message with BadWindow.
//   That error only says that a wait already over was not woken.
// - An error about a window that is not the program's: another program's window may be gone by the time a
//   request about it reaches the server (SDL answers a clipboard request on the asker's window). That
//   error tells nothing about the program.
void passHarmlessErrors();

// X errors about this X window (an id) count as the program's own from now on, also once it is destroyed.
void ownWindow(unsigned long window);
// The same for the X window of an SDL window; nothing on a display other than X11.
void ownWindow(SDL_Window* window);

}  // namespace platform
