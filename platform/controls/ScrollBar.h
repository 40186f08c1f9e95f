// Scroll bars: the state, drawing and mouse tracking shared by a window's standard bars and the
// "SCROLLBAR" control; SetScrollInfo / GetScrollInfo and the non-client hooks are built on it.
#pragma once

#include <windows.h>

namespace platform::controls {

class ScrollBar {
 public:
  enum class Part { none, lineUp, pageUp, thumb, pageDown, lineDown };

  // The pixel layout of a bar along its length (offsets from the start of the bar's rectangle).
  struct Layout {
    int length = 0;
    int arrow = 0;
    int thumbStart = 0;  // 0 length when there is no thumb
    int thumbLength = 0;
  };

  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool set = false;       // SetScrollInfo has been called (controls: always)
  bool tracking = false;  // the thumb is being dragged
  Part pressed = Part::none;
  bool pressedLook = false;

  int highestPos() const;
  bool scrollable() const;
  // Applies the fields named by info.fMask and holds page and position within the range.
  void apply(const SCROLLINFO& info);
  void fill(SCROLLINFO& info) const;

  Layout layout(const RECT& rect, bool horizontal) const;
  Part partAt(const RECT& rect, bool horizontal, POINT point) const;
  void paint(HDC dc, const RECT& rect, bool horizontal, bool enabled) const;
};

// The screen rectangle of `part` of bar `which` (SB_HORZ, SB_VERT of a window, SB_CTL of a control);
// empty when the bar or the part is not there.
RECT scrollBarPartRect(HWND hwnd, int which, ScrollBar::Part part);

// The "SCROLLBAR" control: one bar filling its window, reporting to its parent.
struct ScrollBarControl {
  ScrollBar bar;
  ScrollBarControl() { bar.set = true; }
  void paint(HWND hwnd, HDC dc) const;
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// A window's standard bars, as core's non-client painting and hit testing call them.
void paintStandardBars(HWND hwnd, HDC windowDC);
void trackStandardBar(HWND hwnd, int bar, POINT screenPoint);

}  // namespace platform::controls
