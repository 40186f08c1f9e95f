// The window manager's state of a window, through Xlib. Apart from Sdl.cpp because Xlib's names clash with
// the layer's Windows ones.
#pragma once

#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform {

// Asks the window manager to put the window in its maximised state (_NET_WM_STATE_MAXIMIZED_VERT and
// _HORZ) or take it out, as a pager would. False, and nothing asked, when no running window manager
// supports that state, or on a display other than X11.
bool requestMaximized(SDL_Window* window, bool maximized);

// Whether the window manager holds the window maximised both ways now.
bool isMaximized(SDL_Window* window);

// The outer rectangle on the screen that the X server has given one of `ours`, when `message` (SDL's copy
// of an X event) is that window's ConfigureNotify. SDL passes on only the sizes that differ from the last
// one asked for, also when the server applies that size later, after an older one.
struct ConfiguredFrame {
  SDL_Window* window = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};
std::optional<ConfiguredFrame> configuredFrame(const SDL_SysWMmsg& message, const std::vector<SDL_Window*>& ours);

// The mouse buttons the device holds now, as SDL_BUTTON(1) to SDL_BUTTON(3). Also on a display other than X11.
unsigned heldButtons(SDL_Window* window);

// Has SDL read a release of each of these buttons (SDL_BUTTON masks) on the window, as if from the device.
// False, having done nothing, on a display other than X11.
bool reportReleases(SDL_Window* window, unsigned buttons);

// Whether the X input focus is on a window of another program: none of `ours`, their parents (a window
// manager's frames) and the root. False when the focus fell to nothing, or on a display other than X11.
bool focusWithAnotherProgram(const std::vector<SDL_Window*>& ours);

// The window's frames told to a compositing window manager through the extended frame counter of
// _NET_WM_SYNC_REQUEST_COUNTER: odd while a frame is drawn, even once it is complete. The manager shows
// none of a frame before it is complete, and then the whole window as it is, so no part drawn while it
// takes up a new size is lost. Nothing on a display other than X11.
class FrameCounter {
 public:
  explicit FrameCounter(SDL_Window* window);
  ~FrameCounter();
  FrameCounter(const FrameCounter&) = delete;
  FrameCounter& operator=(const FrameCounter&) = delete;
  void begin();
  void end();

 private:
  void set();
  void* display_ = nullptr;
  unsigned long basic_ = 0, counter_ = 0;
  long long value_ = 0;
};

}  // namespace platform
