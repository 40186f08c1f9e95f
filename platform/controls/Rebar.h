// "ReBarWindow32": bands in rows, each hosting a child window; the rebar keeps its height to fit them.
#pragma once

#include <windows.h>

#include <vector>

namespace platform::controls {

class Rebar {
 public:
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static bool isRebar(HWND hwnd);

  struct Band {
    UINT style = 0;
    HWND child = nullptr;
    UINT minWidth = 0;
    UINT minHeight = 0;
    UINT width = 0;
    UINT id = 0;
    LPARAM lParam = 0;
    RECT rect{};  // placed by layout, in client coordinates
  };

  std::vector<Band> bands;
  int barHeight = 0;

 private:
  bool insert(HWND hwnd, int index, LPARAM info);
  int layout(HWND hwnd);  // places the bands and their children; returns the height they need
  void fitHeight(HWND hwnd);
};

}  // namespace platform::controls
