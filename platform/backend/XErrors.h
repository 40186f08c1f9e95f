// The X errors the display backend expects from SDL and lets pass. Apart from Sdl.cpp because Xlib's
// names clash with the layer's Windows ones.
#pragma once

namespace platform {

// SDL ends a wait by sending a message to one of the program's windows (the newest) over a second X
// connection. When the wait has ended anyway and the program destroys that window at once, as it does
// with a menu or a box, the server may see the destruction first and answer the message with BadWindow,
// which Xlib's default handler turns into exit(1). That error only says that a wait already over was not
// woken: from this call on it is dropped, and every other error goes on to the handler before.
void tolerateLateWakeups();

}  // namespace platform
