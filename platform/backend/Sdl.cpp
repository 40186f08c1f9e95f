// The SDL backend: windows shown, events turned into the layer's input, the frame-zone hit test.
#include "backend/Sdl.h"

#include "backend/XErrors.h"
#include "backend/XWindowState.h"

#include "base/Text.h"
#include "gdi/Surface.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

SDL_HitTestResult hitTest(SDL_Window* window, const SDL_Point* point, void* data) {
  const auto id = static_cast<SurfaceId>(reinterpret_cast<uintptr_t>(data));
  (void)window;
  switch (frameZoneAt(id, POINT{point->x, point->y})) {
    case FrameZone::Caption: return SDL_HITTEST_DRAGGABLE;
    case FrameZone::Left: return SDL_HITTEST_RESIZE_LEFT;
    case FrameZone::Right: return SDL_HITTEST_RESIZE_RIGHT;
    case FrameZone::Top: return SDL_HITTEST_RESIZE_TOP;
    case FrameZone::Bottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case FrameZone::TopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case FrameZone::TopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case FrameZone::BottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case FrameZone::BottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case FrameZone::Client: break;
  }
  return SDL_HITTEST_NORMAL;
}

UINT virtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    default: return 0;
  }
}

// Printable text arrives as SDL_TEXTINPUT; the keys that type a control character carry it themselves.
char16_t controlCharacterOf(SDL_Keycode key, Uint16 mods) {
  switch (key) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_ESCAPE: return 0x1B;
    default: break;
  }
  if ((mods & KMOD_CTRL) && !(mods & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z)
    return static_cast<char16_t>(key - SDLK_a + 1);
  return 0;
}

std::optional<MouseButton> buttonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

SDL_SystemCursor systemCursorOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::UpArrow: return SDL_SYSTEM_CURSOR_ARROW;
    case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

// Runs `call` with the error stream silenced: the libraries SDL probes (Wayland, ALSA) print their own
// complaints about a missing display or sound card there, and the console carries only the program's lines.
template <class Call>
auto quietly(Call call) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
  if (sink >= 0) close(sink);
  auto result = call();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  return result;
}

// The longest single wait: the loop looks again at least this often.
constexpr int longestWaitMs = 500;

}  // namespace

std::unique_ptr<Sdl> Sdl::open(std::string& error) {
  // The window surface is written by the CPU: a GL-backed surface would only add a software renderer's
  // threads and memory, and on X11 it replaces the window on the first frame, losing its place.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL_QUIT then means the session ending, not the last window's close request; signals are the layer's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that gives a window the focus acts too. Without this SDL drops a press that follows a focus
  // change within a few milliseconds: the first click into an inactive window, and a click the user made
  // while the program was busy, read only after the focus change it caused.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (quietly([] { return SDL_Init(SDL_INIT_VIDEO); }) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a desktop SDL falls back to drivers that show nothing; a viewer on them would run unseen.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_Quit();
    error = "no X11, Wayland or KMS/DRM display could be opened";
    return nullptr;
  }
  // The layer shows its own frame, so the desktop's compositor must not be bypassed or disabled for us.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (driver == "x11") passHarmlessErrors();
  SDL_StartTextInput();
  // The X server's ConfigureNotify events themselves: see configuredFrame.
  if (driver == "x11") SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<Sdl>(new Sdl());
}

// The display backend lives until the process ends, and the display drops a program's windows with its
// connection. Tearing SDL down here would hang for good when the exit comes from a lost connection
// (Xlib ends the program from inside its I/O error), waiting on the dead server for the windows to unmap.
Sdl::~Sdl() = default;

SurfaceId Sdl::createWindow(const RECT& frame, WindowKind kind, SurfaceId owner) {
  const int width = std::max<int>(1, frame.right - frame.left);
  const int height = std::max<int>(1, frame.bottom - frame.top);
  // Menus and tooltips are placed by the program itself and left alone by the window manager.
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  switch (kind) {
    case WindowKind::Normal: flags |= SDL_WINDOW_RESIZABLE; break;
    case WindowKind::PopupMenu: flags |= SDL_WINDOW_POPUP_MENU; break;
    case WindowKind::Tooltip: flags |= SDL_WINDOW_TOOLTIP; break;
  }
  SDL_Window* window = SDL_CreateWindow("", frame.left, frame.top, width, height, flags);
  if (window == nullptr) return 0;
  ownWindow(window);
  const SurfaceId id = nextId_++;
  if (kind == WindowKind::Normal) {
    SDL_SetWindowHitTest(window, hitTest, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    // An owned window is its owner's transient: the window manager keeps it above the owner.
    if (auto it = windows_.find(owner); it != windows_.end()) SDL_SetWindowModalFor(window, it->second.window);
  }
  // Menus and tooltips go without: the window manager never resizes them, and it takes up such a window
  // only once it is on the screen, when its first frame may already be drawn; it would then wait for the
  // next one and leave the menu unseen.
  windows_[id] = Entry{window, id, RECT{frame.left, frame.top, frame.left + width, frame.top + height},
                       kind == WindowKind::Normal ? std::make_unique<FrameCounter>(window) : nullptr};
  return id;
}

void Sdl::destroyWindow(SurfaceId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  // Without a window manager the X focus falls to nothing when the window holding it goes (a menu).
  if (SDL_GetKeyboardFocus() == it->second.window) focusUnsettled_ = true;
  SDL_DestroyWindow(it->second.window);
  windows_.erase(it);
  if (window == focused_) focused_ = 0;
}

void Sdl::showWindow(SurfaceId window, bool visible) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  if (visible) {
    SDL_ShowWindow(it->second.window);
    // Without a window manager SDL gives every window it shows the X focus, a menu's too.
    if (window != focused_) focusUnsettled_ = true;
  } else {
    if (SDL_GetKeyboardFocus() == it->second.window) focusUnsettled_ = true;
    SDL_HideWindow(it->second.window);
  }
}

void Sdl::keepFocus() {
  // A menu may have taken the X focus and dropped it to nothing when it went, while the layer's active
  // window stayed the same: a press gives it back. (Doing so when the menu goes breaks the next
  // window's clicks on a bare X server.)
  auto it = windows_.find(focused_);
  if (it == windows_.end() || !(SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_SHOWN)) return;
  if (SDL_GetKeyboardFocus() == it->second.window) return;
  SDL_SetWindowInputFocus(it->second.window);
}

void Sdl::setFrame(SurfaceId window, const RECT& frame) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  Entry& entry = it->second;
  const RECT wanted{frame.left, frame.top, frame.left + std::max<int>(1, frame.right - frame.left),
                    frame.top + std::max<int>(1, frame.bottom - frame.top)};
  // Only what differs from the desktop's last word is asked for. The layer follows each frame the desktop
  // reports; asking for one again, when a later one may already be on its way, would move the window
  // back to it (and under mutter, a borderless window asked to cover the screen is made full-screen).
  if (wanted.left != entry.frame.left || wanted.top != entry.frame.top)
    SDL_SetWindowPosition(entry.window, wanted.left, wanted.top);
  if (wanted.right - wanted.left != entry.frame.right - entry.frame.left ||
      wanted.bottom - wanted.top != entry.frame.bottom - entry.frame.top)
    SDL_SetWindowSize(entry.window, wanted.right - wanted.left, wanted.bottom - wanted.top);
  entry.frame = wanted;
}

void Sdl::raiseWindow(SurfaceId window) {
  if (auto it = windows_.find(window); it != windows_.end()) SDL_RaiseWindow(it->second.window);
}

void Sdl::focusWindow(SurfaceId window) {
  // Without a window manager nobody else moves the X input focus. One input event may activate several
  // windows in turn (a click on a window that a dialog refuses): only the last one counts, and SDL's idea
  // of the focus lags behind the requests, so the request waits for the next look at the events.
  focused_ = window;
  focusUnsettled_ = true;
}

void Sdl::settleFocus() {
  if (!focusUnsettled_) return;
  focusUnsettled_ = false;
  auto it = windows_.find(focused_);
  if (it != windows_.end() && (SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_SHOWN))
    SDL_SetWindowInputFocus(it->second.window);
}

void Sdl::capturePointer(bool on) {
  captureWanted_ = on;
  if (!on) SDL_CaptureMouse(SDL_FALSE);
  keepCapture();
}

void Sdl::keepCapture() {
  // SDL grabs the pointer for the window with the keyboard, and drops the grab whenever the keyboard moves
  // (without a window manager, each window shown takes it): the grab follows it to our next window.
  if (!captureWanted_) return;
  settleFocus();
  SDL_Window* keyboard = SDL_GetKeyboardFocus();
  if (keyboard && !(SDL_GetWindowFlags(keyboard) & SDL_WINDOW_MOUSE_CAPTURE)) SDL_CaptureMouse(SDL_TRUE);
}

unsigned Sdl::keepButtons(SDL_Window* window, unsigned held) {
  // SDL hears of a release only over the program's windows or while they hold the pointer, and drops a
  // press of a button it thinks held as a repeat: the first click after coming back would be lost. It is
  // told of each release it missed, and that release goes no further.
  const unsigned buttons = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;
  const unsigned sdlHeld = SDL_GetMouseState(nullptr, nullptr) & ~releasesToDrop_ & buttons;
  if (reportReleases(window, sdlHeld & ~held)) releasesToDrop_ |= sdlHeld & ~held;
  return sdlHeld & held;
}

void Sdl::minimizeWindow(SurfaceId window) {
  if (auto it = windows_.find(window); it != windows_.end()) SDL_MinimizeWindow(it->second.window);
}

bool Sdl::maximizeWindow(SurfaceId window, bool maximized) {
  auto it = windows_.find(window);
  return it != windows_.end() && requestMaximized(it->second.window, maximized);
}

void Sdl::setTitle(SurfaceId window, std::u16string_view title) {
  if (auto it = windows_.find(window); it != windows_.end())
    SDL_SetWindowTitle(it->second.window, toUtf8(title).c_str());
}

void Sdl::present(SurfaceId window, const Surface& pixels, const RECT& area) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  SDL_Surface* screen = SDL_GetWindowSurface(it->second.window);
  if (screen == nullptr) return;
  // While the desktop resizes the window the two sizes may briefly differ: show what both have.
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min({static_cast<int>(area.right), pixels.width, screen->w});
  const int bottom = std::min({static_cast<int>(area.bottom), pixels.height, screen->h});
  if (left >= right || top >= bottom) return;
  const void* source = pixels.pixels.data() + static_cast<size_t>(top) * pixels.width + left;
  void* target = static_cast<Uint8*>(screen->pixels) + static_cast<size_t>(top) * screen->pitch +
                 static_cast<size_t>(left) * screen->format->BytesPerPixel;
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  SDL_ConvertPixels(right - left, bottom - top, SDL_PIXELFORMAT_RGB888, source, pixels.width * 4,
                    screen->format->format, target, screen->pitch);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  const SDL_Rect changed{left, top, right - left, bottom - top};
  FrameCounter* frames = it->second.frames.get();
  if (frames) frames->begin();
  SDL_UpdateWindowSurfaceRects(it->second.window, &changed, 1);
  if (frames) frames->end();
}

void Sdl::setCursor(CursorShape shape) {
  SDL_Cursor*& cursor = cursors_[shape];
  if (cursor == nullptr) cursor = SDL_CreateSystemCursor(systemCursorOf(shape));
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

void Sdl::beep() {
  if (!audioTried_) {
    audioTried_ = true;
    audioDevice_ = quietly([] {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_AudioDeviceID{0};
      SDL_AudioSpec want{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    });
    if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
  }
  if (audioDevice_ == 0) return;  // no sound on this machine: the beep is optional
  // A short 880 Hz tone that fades out, so it does not click.
  std::vector<Sint16> tone(22050 / 8);
  for (size_t i = 0; i < tone.size(); ++i) {
    const double fade = 1.0 - static_cast<double>(i) / tone.size();
    tone[i] = static_cast<Sint16>(6000 * fade * std::sin(2 * M_PI * 880 * i / 22050.0));
  }
  SDL_ClearQueuedAudio(audioDevice_);
  SDL_QueueAudio(audioDevice_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
}

SIZE Sdl::screenSize() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return SIZE{1024, 768};
  return SIZE{mode.w, mode.h};
}

RECT Sdl::workArea() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    const SIZE screen = screenSize();
    return RECT{0, 0, screen.cx, screen.cy};
  }
  return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

// On X11 SDL owns the CLIPBOARD selection after a copy and asks its owner on a paste; what was copied
// here stays available only while the program runs, unless the desktop keeps a clipboard manager.
std::u16string Sdl::clipboardText() {
  char* utf8 = SDL_GetClipboardText();  // "" when there is none or it is not text
  std::u16string text = utf8 ? toUtf16(utf8) : std::u16string();
  SDL_free(utf8);
  return text;
}

void Sdl::setClipboardText(std::u16string_view text) { SDL_SetClipboardText(toUtf8(text).c_str()); }

std::optional<BackendEvent> Sdl::nextEvent(int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    settleFocus();
    keepCapture();
    const int left = timeoutMs < 0 ? longestWaitMs : timeoutMs - static_cast<int>(SDL_GetTicks() - start);
    int wait = std::clamp(left, 0, longestWaitMs);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait)) {
      if (auto translated = translate(event)) return translated;
      continue;  // an event the layer has no use for
    }
    if (timeoutMs >= 0 && static_cast<int>(SDL_GetTicks() - start) >= timeoutMs) return std::nullopt;
  }
}

SurfaceId Sdl::idOf(unsigned sdlWindowId) const {
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  for (const auto& [id, entry] : windows_)
    if (entry.window == window) return id;
  return 0;
}

POINT Sdl::toScreen(unsigned sdlWindowId, int x, int y) const {
  int left = 0, top = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(sdlWindowId)) SDL_GetWindowPosition(window, &left, &top);
  return POINT{left + x, top + y};
}

std::optional<BackendEvent> Sdl::translate(const SDL_Event& event) {
  BackendEvent out;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      out.type = BackendEvent::Type::MouseMove;
      out.surface = idOf(event.motion.windowID);
      out.point = toScreen(event.motion.windowID, event.motion.x, event.motion.y);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.type == SDL_MOUSEBUTTONDOWN) keepFocus();
      const auto button = buttonOf(event.button.button);
      if (!button) return std::nullopt;
      if (event.type == SDL_MOUSEBUTTONUP && (releasesToDrop_ & SDL_BUTTON(event.button.button))) {
        releasesToDrop_ &= ~SDL_BUTTON(event.button.button);
        return std::nullopt;
      }
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::Type::MouseDown : BackendEvent::Type::MouseUp;
      out.surface = idOf(event.button.windowID);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        pressed_ = out.surface;
        pressedAt_ = event.button.timestamp;
      }
      out.point = toScreen(event.button.windowID, event.button.x, event.button.y);
      out.button = *button;
      return out;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetGlobalMouseState(&x, &y);
      out.type = BackendEvent::Type::Wheel;
      out.surface = idOf(event.wheel.windowID);
      out.point = POINT{x, y};
      out.wheelDelta = event.wheel.y * 120 * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const UINT vk = virtualKeyOf(event.key.keysym.sym);
      if (vk == 0) return std::nullopt;
      out.type = event.type == SDL_KEYDOWN ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
      out.surface = idOf(event.key.windowID);
      out.virtualKey = vk;
      out.repeat = event.key.repeat != 0;
      if (event.type == SDL_KEYDOWN) out.character = controlCharacterOf(event.key.keysym.sym, event.key.keysym.mod);
      return out;
    }
    case SDL_TEXTINPUT:
      out.type = BackendEvent::Type::Text;
      out.surface = idOf(event.text.windowID);
      out.text = toUtf16(event.text.text);
      if (out.text.empty()) return std::nullopt;
      return out;
    case SDL_WINDOWEVENT:
      out.surface = idOf(event.window.windowID);
      if (out.surface == 0) return std::nullopt;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.type = BackendEvent::Type::Close;
          return out;
        case SDL_WINDOWEVENT_EXPOSED: {
          int width = 0, height = 0;
          SDL_GetWindowSize(windows_.at(out.surface).window, &width, &height);
          out.type = BackendEvent::Type::Expose;
          out.area = RECT{0, 0, width, height};
          return out;
        }
        case SDL_WINDOWEVENT_MOVED: {
          RECT& frame = windows_.at(out.surface).frame;
          frame = RECT{event.window.data1, event.window.data2, event.window.data1 + frame.right - frame.left,
                       event.window.data2 + frame.bottom - frame.top};
          out.type = BackendEvent::Type::Moved;
          out.point = POINT{event.window.data1, event.window.data2};
          return out;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // SDL may report a move that comes with a resize by the resize alone.
          Entry& entry = windows_.at(out.surface);
          int x = 0, y = 0;
          SDL_GetWindowPosition(entry.window, &x, &y);
          entry.frame = RECT{x, y, x + event.window.data1, y + event.window.data2};
          out.type = BackendEvent::Type::Resized;
          out.point = POINT{x, y};
          out.size = SIZE{event.window.data1, event.window.data2};
          return out;
        }
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          // SDL also reports a window shown again as restored: the desktop's own state tells.
          out.type = isMaximized(windows_.at(out.surface).window) ? BackendEvent::Type::Maximized
                                                                  : BackendEvent::Type::Restored;
          return out;
        case SDL_WINDOWEVENT_HIT_TEST: {
          // SDL hands a press on the frame to the desktop and reports only that it did so; a press on the
          // caption still counts towards a double click there.
          int x = 0, y = 0, left = 0, top = 0;
          SDL_GetGlobalMouseState(&x, &y);
          SDL_GetWindowPosition(windows_.at(out.surface).window, &left, &top);
          if (frameZoneAt(out.surface, POINT{x - left, y - top}) != FrameZone::Caption) return std::nullopt;
          out.type = BackendEvent::Type::CaptionPress;
          out.point = POINT{x, y};
          return out;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // A window manager that focuses the window clicked on may do so after the press has been handled,
          // when a modal dialog has already refused the click and taken the activation back: that late
          // focus is an echo of the press, not a new choice of the user's, and the dialog keeps the keyboard.
          if (out.surface == pressed_ && focused_ != pressed_ && windows_.count(focused_) &&
              event.window.timestamp - pressedAt_ < 1000) {
            keepFocus();
            return std::nullopt;
          }
          out.type = BackendEvent::Type::Activated;
          {
            SDL_Window* window = windows_.at(out.surface).window;
            const unsigned held = keepButtons(window, heldButtons(window));
            out.buttons = ((held & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) | ((held & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
                          ((held & SDL_BUTTON_MMASK) ? MK_MBUTTON : 0);
          }
          return out;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          // The X focus also moves between the program's own windows (a menu takes it on a bare server).
          std::vector<SDL_Window*> ours;
          for (const auto& [id, entry] : windows_) ours.push_back(entry.window);
          if (!focusWithAnotherProgram(ours)) return std::nullopt;
          // The pointer is let go with the keyboard: a button held now is released elsewhere.
          keepButtons(windows_.at(out.surface).window, 0);
          out.type = BackendEvent::Type::Deactivated;
          return out;
        }
        default:
          return std::nullopt;
      }
    case SDL_SYSWMEVENT: {
      std::vector<SDL_Window*> ours;
      for (const auto& [id, entry] : windows_) ours.push_back(entry.window);
      const auto configured = configuredFrame(*event.syswm.msg, ours);
      if (!configured) return std::nullopt;
      for (auto& [id, entry] : windows_) {
        if (entry.window != configured->window) continue;
        // The frame the server has given the window: followed.
        entry.frame =
            RECT{configured->x, configured->y, configured->x + configured->width, configured->y + configured->height};
        out.type = BackendEvent::Type::Resized;
        out.surface = id;
        out.point = POINT{configured->x, configured->y};
        out.size = SIZE{configured->width, configured->height};
        return out;
      }
      return std::nullopt;
    }
    case SDL_QUIT:
      out.type = BackendEvent::Type::Quit;
      return out;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
