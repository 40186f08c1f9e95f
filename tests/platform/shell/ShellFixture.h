// A plain top-level window for the shell's tests: it records the commands it receives and its paints.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "testing/Driver.h"
#include "testing/ShellDriver.h"

namespace shelltest {

// Shared by every window of the ShellTestWindow class and cleared in each SetUp.
struct Recorded {
  std::vector<WPARAM> commands;
  int paints = 0;
};

// A function-local static gives the inline window procedure and all tests a single instance.
inline Recorded& recorded() {
  static Recorded instance;
  return instance;
}

inline LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) recorded().commands.push_back(wParam);
  if (message == WM_PAINT) {
    ++recorded().paints;
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the update region; without them WM_PAINT would keep
    // arriving and inflate the count.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ShellTest : public ::testing::Test {
 protected:
  // Registration runs in each test. Once the class exists, later calls fail and the first
  // registration stays in use.
  void SetUp() override {
    recorded() = {};
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = u"ShellTestWindow";
    RegisterClassExW(&wc);
  }

  // Top-level, visible and without an owner, using the recording class.
  HWND makeWindow(int x = 100, int y = 100, int width = 640, int height = 480) {
    return CreateWindowExW(0, u"ShellTestWindow", u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }

  platform::testing::Driver driver;
};

}  // namespace shelltest
