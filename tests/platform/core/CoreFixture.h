// A probe window class whose procedure each test can hook, on a fresh headless layer.
#pragma once

#include <windows.h>

#include "testing/Driver.h"
#include "testing/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace coretest {

using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
// The single hook shared by every probe window. SetUp and TearDown both reset it to empty, so a
// lambda that captures one test's locals by reference is never called once that test has ended.
inline Hook hook;

// A hook answers a message by returning a value. With no hook, or when it returns nullopt, the
// message goes to DefWindowProcW, so a hook can simply watch without changing default handling.
inline LRESULT CALLBACK probeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (hook)
    if (auto answer = hook(h, m, w, l)) return *answer;
  return DefWindowProcW(h, m, w, l);
}

inline const std::u16string probeClass = u"Probe";

class Core : public ::testing::Test {
 protected:
  platform::testing::Driver driver;

  void SetUp() override {
    hook = nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = probeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = probeClass.c_str();
    // RegisterClassExW runs in every SetUp under the same name, and a zero atom stops the test
    // here, before any window is made.
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
  void TearDown() override { hook = nullptr; }

  // Takes the outer rectangle as left, top, right, bottom and turns it into the width and height
  // CreateWindowExW wants. For example, the default {100, 100, 400, 300} gives a 300 by 200 window
  // at (100, 100).
  HWND top(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT r = {100, 100, 400, 300}, HWND owner = nullptr) {
    return CreateWindowExW(0, probeClass.c_str(), u"Top", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           owner, nullptr, nullptr, nullptr);
  }
  // The rectangle is in the parent's client coordinates, and the child id travels in the HMENU
  // argument, as CreateWindowExW takes it for child windows.
  HWND child(HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, UINT_PTR id = 1) {
    return CreateWindowExW(0, probeClass.c_str(), u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
  }
};

// Messages a window received, keeping only those in `interesting` (all when empty).
inline std::vector<UINT> received(const std::vector<platform::testing::TracedMessage>& trace, HWND hwnd,
                                  std::vector<UINT> interesting = {}) {
  std::vector<UINT> out;
  // Keeps the trace's order and repeats. A message counts when `interesting` is empty or contains
  // it, so the result can be compared as an exact sequence.
  for (const auto& m : trace)
    if (m.hwnd == hwnd && (interesting.empty() || std::count(interesting.begin(), interesting.end(), m.message)))
      out.push_back(m.message);
  return out;
}

}  // namespace coretest
