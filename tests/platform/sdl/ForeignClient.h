// The other program of the foreign-windows test, apart because Xlib's names clash with the layer's Windows
// ones.
#pragma once

#include <sys/types.h>

// Starts, in a process of its own, another X client. Once a top-level window named `title` is on the
// display it works for `rounds` rounds of about half a second as a window manager that frames the window
// anew and a busy desktop would: it gives that window the focus and asks for the clipboard from a window it
// destroys at once, then gives the focus to a window of its own and, for a while, puts the window into a
// new frame and destroys the old one, again and again. The process ends with status 0 when all its own
// requests held.
pid_t startForeignClient(const char* title, int rounds);
