// The window manager: every window's record, the window tree, geometry, visibility, activation, focus and
// capture, and the calls into window procedures. Single-threaded, like the API it stands in for.
#pragma once

#include <windows.h>

#include "backend/Backend.h"
#include "core/ClassRegistry.h"
#include "core/Region.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct Surface;

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  Window* parent = nullptr;  // null for a top-level window
  HWND owner = nullptr;      // top-level windows: the owner given as parent at creation
  std::vector<Window*> children;  // z-order, topmost first (creation order)
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::u16string text;
  HMENU menu = nullptr;
  std::vector<unsigned char> extra;

  RECT rect{0, 0, 0, 0};    // outer rectangle: parent-client coordinates (screen for a top-level window)
  RECT client{0, 0, 0, 0};  // client area relative to the outer top-left

  Region update;  // client coordinates
  bool erasePending = false;
  bool frameDirty = false;  // the non-client area needs drawing

  RECT normalRect{0, 0, 0, 0};  // while maximised (WS_MAXIMIZE): the outer rectangle to restore

  // What the window was last told by WM_MOVE / WM_SIZE.
  POINT reportedOrigin{0, 0};
  SIZE reportedSize{0, 0};

  int refs = 0;  // calls into the window in progress and internal holds; the record lives while > 0
  bool destroying = false;
  bool dead = false;

  // Top-level windows own the pixels their descendants draw into.
  std::shared_ptr<Surface> surface;
  SurfaceId surfaceId = 0;
  std::vector<HDC> heldDCs;  // from GetDC/GetWindowDC, released at destruction if the program did not

  bool isChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
  bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
  int clientWidth() const { return client.right - client.left; }
  int clientHeight() const { return client.bottom - client.top; }
};

// Keeps a window's record alive across calls that may destroy it; check `alive()` afterwards.
class WindowRef {
 public:
  explicit WindowRef(Window* w);
  ~WindowRef();
  WindowRef(const WindowRef&) = delete;
  WindowRef& operator=(const WindowRef&) = delete;
  bool alive() const { return w_ && !w_->dead; }
  Window* get() const { return w_; }
  Window* operator->() const { return w_; }

 private:
  Window* w_;
};

class WindowManager {
 public:
  static WindowManager& instance();
  WindowManager();

  // The live window of a handle; null for null, unknown and destroyed handles.
  Window* find(HWND hwnd) const;
  Window* topLevelOf(Window* w) const;
  const std::vector<Window*>& topLevels() const { return topLevels_; }
  bool isDescendant(const Window* ancestor, const Window* w) const;
  // Visible and all its ancestors visible.
  bool reallyVisible(const Window* w) const;
  bool reallyEnabled(const Window* w) const;

  HWND create(DWORD exStyle, LPCWSTR className, LPCWSTR name, DWORD style, int x, int y, int width, int height,
              HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
  BOOL destroy(HWND hwnd);

  // Calls the window's current procedure (records it in the message trace).
  LRESULT call(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
  void release(Window* w);  // a WindowRef ends

  // Geometry.
  BOOL setPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  // A top-level window takes the frame the desktop reports (SWP_NOSIZE: only its place), as setPos does,
  // without asking the desktop for it again.
  void followDesktopFrame(Window* w, POINT place, SIZE size, UINT flags);
  POINT clientOriginOnScreen(const Window* w) const;
  RECT windowRectOnScreen(const Window* w) const;
  // Where the window's outer top-left lies on its top-level window's surface.
  POINT originOnSurface(const Window* w) const;
  // Recomputes the client area (WM_NCCALCSIZE) after a frame change, without moving the window.
  void recalcFrame(Window* w);
  // Puts a top-level window in or out of the maximised state the desktop gives it; the desktop's frame
  // follows separately, in either order. WM_SIZE tells the new state at once.
  void followMaximized(Window* w, bool maximized);
  // The default non-client layout: the client area for outer `rect` (both in the same coordinates).
  RECT defaultClientRect(const Window* w, const RECT& rect) const;

  BOOL show(Window* w, int command);
  BOOL enable(Window* w, BOOL enable);
  void activate(Window* w, WORD how);  // null deactivates
  // Another program takes the activation: menu mode and the capture end, then the windows learn of it.
  void loseActivation();
  void activateAnother(Window* leaving);
  // The enabled window that a disabled top-level window waits for: the topmost visible, enabled window it
  // owns, through disabled owned ones; null when there is none.
  Window* modalPopupOf(Window* top) const;
  // Activates `top` or, when it is active already, gives it the keyboard and raises it again (the desktop
  // may have put another window above it). Null does nothing.
  void bringForward(Window* top);
  void raise(Window* top);
  // `w` no longer covers oldRect (minus newRect), in its parent's client or screen coordinates.
  void uncover(Window* w, const RECT& oldRect, const RECT* newRect);
  HWND setFocus(HWND hwnd);
  HWND focus() const { return focus_; }
  HWND active() const { return active_; }
  HWND setCapture(HWND hwnd);
  BOOL releaseCapture();
  HWND capture() const { return capture_; }
  void setText(Window* w, std::u16string_view text);

  // Every window, for the test driver: top-level windows in z-order, each followed by its descendants.
  std::vector<HWND> allWindows() const;
  // Destroys every window and forgets all state (between tests).
  void reset();

  void setMenuHandle(Window* w, HMENU menu);

 private:
  void sendDestroy(Window* w);
  void sendNcDestroy(Window* w);
  void forget(Window* w);
  void moveFocusAwayFrom(Window* w);
  // Sends `message` to every top-level window.
  void tellTopLevels(UINT message, WPARAM wParam);
  void placeDefault(DWORD style, int& x, int& y, int& w, int& h, int& showCommand);
  // setPos's steps. The position asked for, with what SWP_NOMOVE and SWP_NOSIZE keep filled in.
  static WINDOWPOS normalisedPos(const Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  // The client area (relative to the outer top-left) for outer `newRect`, as WM_NCCALCSIZE answers it.
  RECT nonClientCalc(Window* w, WINDOWPOS& pos, const RECT& newRect);
  // What a move or a new size (or frame) leaves to paint, the new client area already in place.
  void repaintAfterPos(Window* w, const RECT& oldClient, bool moved);
  void placeInZOrder(Window* w, HWND insertAfter);
  void showOrHideByPos(Window* w, UINT flags, bool wasVisible);

  std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows_;
  std::uintptr_t nextHandle_ = 0x10020;
  std::vector<Window*> topLevels_;  // z-order, topmost first
  HWND focus_ = nullptr;
  HWND active_ = nullptr;
  HWND capture_ = nullptr;
  int cascade_ = 0;
  Window* placedByDesktop_ = nullptr;  // the window whose next setPos follows the desktop
};

// Non-client metrics (fixed, so that tests can predict layouts).
namespace metrics {
constexpr int sizingFrame = 4;
constexpr int dialogFrame = 3;
constexpr int border = 1;
constexpr int caption = 20;
constexpr int clientEdge = 2;
constexpr int staticEdge = 1;
}  // namespace metrics

// Frame thickness for a style (the part of the border outside the caption).
int frameThickness(DWORD style, DWORD exStyle, bool child);
// How far the client area lies inside the outer rectangle on each side, for a style.
RECT nonClientInsets(DWORD style, DWORD exStyle, bool child, bool menu);

// What a top-level window is to the desktop: a captionless pop-up is a menu (or a tooltip), not a window
// the desktop should manage, focus or move.
WindowKind windowKindOf(const Window* w);

}  // namespace platform
