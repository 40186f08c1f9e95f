// "tooltips_class32": a small pop-up with a tool's text, shown after the pointer rests over the tool.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform::controls {

class Tooltip {
 public:
  void onCreate(HWND hwnd, const CREATESTRUCTW* create);
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
  };

  std::vector<Tool> tools;
  bool active = true;
  int shown = -1;  // index of the tool whose tip is showing
  POINT lastPoint{};
  int restTicks = 0;
  int shownTicks = 0;

 private:
  int toolUnder(HWND hwnd, POINT screenPoint) const;
  Tool* find(HWND window, UINT_PTR id);
  void poll(HWND hwnd);
  void show(HWND hwnd, int tool, POINT screenPoint);
  void hide(HWND hwnd);
  static bool readTool(LPARAM lParam, Tool& tool);
};

}  // namespace platform::controls
