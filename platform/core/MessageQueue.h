// The thread's queue: posted messages, raw input from the backend turned into messages as they are
// retrieved, the quit request, synthesised WM_PAINT and timers.
#pragma once

#include <windows.h>

#include "backend/Backend.h"

#include <array>
#include <chrono>
#include <deque>
#include <vector>

namespace platform {

struct Window;

class MessageQueue {
 public:
  static MessageQueue& instance();

  BOOL post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void postQuit(int code);
  // GetMessageW (wait = true) and PeekMessageW: 1 with a message (WM_QUIT included), 0 when there is
  // none (only without waiting), -1 for a bad filter.
  int get(MSG& msg, HWND filter, UINT min, UINT max, bool wait, bool remove);
  BOOL translate(const MSG& msg);
  LRESULT dispatch(const MSG& msg);

  UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL killTimer(HWND hwnd, UINT_PTR id);

  // A window's messages and timers go with it.
  void forgetWindow(HWND hwnd);
  void reset();

  SHORT keyState(int vk) const;
  POINT cursor() const { return cursor_; }
  void setCursorPos(POINT p) { cursor_ = p; }
  const MSG& lastMessage() const { return last_; }
  // Alt went down and up again with no other key or click between (opens the menu bar).
  bool altPressedAlone() const { return altAlone_; }
  // For the test driver: waits once on the backend (the idle step runs there).
  void waitForInput(int timeoutMs);
  // Takes every event the backend already has, without waiting.
  void pollBackend();

 private:
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    std::chrono::steady_clock::time_point due;
  };
  struct KeyChar {
    MSG msg;
    char16_t character;
  };

  bool matches(const MSG& m, HWND filter, UINT min, UINT max) const;
  bool takePosted(MSG& msg, HWND filter, UINT min, UINT max, bool remove);
  bool takeInput(MSG& msg, HWND filter, UINT min, UINT max, bool remove);
  bool takeTimer(MSG& msg, HWND filter, UINT min, UINT max, bool remove);
  // Turns one backend event into input messages (or direct actions).
  void convert(const BackendEvent& event);
  void mouseEvent(const BackendEvent& event);
  void keyEvent(const BackendEvent& event);
  void windowEvent(const BackendEvent& event);
  // Whether a left press on the caption of `hwnd` is the second of a double click (null: a press elsewhere).
  bool secondCaptionPress(HWND hwnd, POINT point);
  void queueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  int waitTimeout() const;

  std::deque<MSG> posted_;
  std::deque<BackendEvent> raw_;
  std::deque<MSG> input_;  // converted input messages waiting to be retrieved
  std::vector<Timer> timers_;
  std::deque<KeyChar> keyChars_;
  std::array<unsigned char, 256> keys_{};  // bit 0x80 down, bit 0x01 toggled
  POINT cursor_{0, 0};
  MSG last_{};
  bool quit_ = false;
  int quitCode_ = 0;
  UINT_PTR nextTimerId_ = 1;
  bool altAlone_ = false;
  struct CaptionPress {
    HWND hwnd = nullptr;
    POINT point{0, 0};
    DWORD time = 0;
  };
  CaptionPress lastCaptionPress_;
};

}  // namespace platform
