// Xlib's side of the wake stress program, apart because Xlib's names clash with the layer's Windows ones.
#pragma once

// On a connection of its own: a window made and destroyed, then a message sent to it (SDL's late wake),
// or, when `otherRequest`, the window counted as the program's own and mapped instead. Waits for the
// server's answer.
void requestOnDestroyedWindow(bool otherRequest);
