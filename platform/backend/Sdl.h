// The real display: each top-level window of the layer is one borderless SDL window showing exactly the
// pixels the layer drew for it. The desktop moves and sizes it through SDL's hit test, which asks the
// layer which part of the frame lies under the pointer.
#pragma once

#include "backend/Backend.h"
#include "backend/XWindowState.h"

#include <map>
#include <memory>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class Sdl : public Backend {
 public:
  // Null, with the reason in `error`, when no display can be opened.
  static std::unique_ptr<Sdl> open(std::string& error);
  ~Sdl() override;

  SurfaceId createWindow(const RECT& frame, WindowKind kind, SurfaceId owner) override;
  void destroyWindow(SurfaceId window) override;
  void showWindow(SurfaceId window, bool visible) override;
  void setFrame(SurfaceId window, const RECT& frame) override;
  void raiseWindow(SurfaceId window) override;
  void focusWindow(SurfaceId window) override;
  void capturePointer(bool on) override;
  void minimizeWindow(SurfaceId window) override;
  bool maximizeWindow(SurfaceId window, bool maximized) override;
  void setTitle(SurfaceId window, std::u16string_view title) override;
  void present(SurfaceId window, const Surface& pixels, const RECT& area) override;
  void setCursor(CursorShape shape) override;
  void beep() override;
  SIZE screenSize() override;
  RECT workArea() override;
  std::u16string clipboardText() override;
  void setClipboardText(std::u16string_view text) override;
  std::optional<BackendEvent> nextEvent(int timeoutMs) override;

 private:
  Sdl() = default;
  std::optional<BackendEvent> translate(const SDL_Event& event);
  SurfaceId idOf(unsigned sdlWindowId) const;
  POINT toScreen(unsigned sdlWindowId, int x, int y) const;
  // Gives the X focus back to the window the layer last activated.
  void keepFocus();
  // Hands the X focus to the window the layer activated last, once its activations of a burst are done.
  void settleFocus();
  // Renews the pointer grab the layer asked for after SDL dropped it.
  void keepCapture();
  // Of the buttons SDL thinks held (SDL_BUTTON masks), keeps those in `held` and has SDL forget the others;
  // returns those kept. A button SDL does not hold is left out: SDL would drop its release.
  unsigned keepButtons(SDL_Window* window, unsigned held);

  struct Entry {
    SDL_Window* window = nullptr;
    SurfaceId id = 0;
    // The frame as the desktop last reported it, or as the layer last asked for it since.
    RECT frame{0, 0, 0, 0};
    // Each present is a frame told to a compositing window manager, which then shows the whole window
    // as it is: mutter otherwise kept showing pieces of the old size's picture after a resize. None for
    // menus and tooltips.
    std::unique_ptr<FrameCounter> frames;
  };
  std::map<SurfaceId, Entry> windows_;
  SurfaceId nextId_ = 1;
  SurfaceId focused_ = 0;
  bool focusUnsettled_ = false;
  // The window last pressed on, and when (SDL's ticks): a window manager's focus for that press may arrive
  // after the program has already handed the activation on.
  SurfaceId pressed_ = 0;
  unsigned pressedAt_ = 0;
  bool captureWanted_ = false;
  // Buttons whose release keepButtons told SDL of (SDL_BUTTON masks): the release SDL reports next for each
  // is no user's.
  unsigned releasesToDrop_ = 0;
  std::map<CursorShape, SDL_Cursor*> cursors_;
  unsigned audioDevice_ = 0;
  bool audioTried_ = false;
};

}  // namespace platform
