// A top-level parent window that records what its controls tell it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/Driver.h"

// Holds one message the parent received; code is the NMHDR code for WM_NOTIFY and 0 for every
// other message.
struct Notice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT code;  // WM_NOTIFY's code
};

class ControlsTest : public ::testing::Test {
 protected:
  // Static, so the static window procedure can append to it. It outlives each test, which is why
  // SetUp clears it; records stay in arrival order.
  static inline std::vector<Notice> notices;
  // Called inside the parent's handler, for tests that answer a control from there.
  static inline std::function<void(UINT, WPARAM, LPARAM)> onNotice;
  static inline LRESULT notifyAnswer = 0;  // what the parent returns for WM_NOTIFY

  platform::testing::Driver driver;  // a fresh layer on the headless backend for each test
  HWND parent = nullptr;

  // Resets the shared statics before creating the parent. RegisterClassExW's result is not
  // checked; only the window's creation is asserted.
  void SetUp() override {
    notices.clear();
    onNotice = nullptr;
    notifyAnswer = 0;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = u"ControlsTestParent";
    RegisterClassExW(&wc);
    parent = CreateWindowExW(0, u"ControlsTestParent", u"controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                             300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(parent);
  }

  void TearDown() override {
    onNotice = nullptr;
    if (parent) DestroyWindow(parent);
  }

  // Adds WS_CHILD | WS_VISIBLE to the given style and passes the ID, 7 unless given, in the
  // menu-handle argument.
  HWND child(const char16_t* className, const char16_t* text, DWORD style, int x, int y, int w, int h, int id = 7,
             DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }

  static std::vector<Notice> noticesOf(UINT message) {
    std::vector<Notice> found;
    for (const Notice& n : notices)
      if (n.message == message) found.push_back(n);
    return found;
  }

  // Sends the message straight to the control in client coordinates, skipping the input queue;
  // wParam says the left button is down.
  static void press(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  static void release(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  static void click(HWND hwnd, int x, int y) {
    press(hwnd, x, y);
    release(hwnd, x, y);
  }

  static std::u16string text(HWND hwnd) {
    WCHAR buffer[512] = {};
    int n = GetWindowTextW(hwnd, buffer, 512);
    return std::u16string(buffer, static_cast<size_t>(n < 0 ? 0 : n));
  }

 private:
  // Records the message before calling the hook, so a notice sent from inside the hook is listed
  // after the one that caused it. These messages never reach DefWindowProcW, so a window scroll
  // bar is not moved.
  static LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_NOTIFY:
      case WM_SIZE: {
        UINT code = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
        notices.push_back({message, wParam, lParam, code});
        if (onNotice) onNotice(message, wParam, lParam);
        return message == WM_NOTIFY ? notifyAnswer : 0;
      }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};
