// "ReBarWindow32": bands laid out in rows and the height that fits them.
#include "controls/Rebar.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

constexpr int gripperWidth = 8;
constexpr int bandPadding = 2;

// A band shows a gripper unless it is fixed-size or asks for none; layout and paint both use this,
// so the drawn grip and the child's offset agree.
bool hasGripper(const Rebar::Band& band) { return !(band.style & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE)); }
// The header is the space left of the child: the gripper's width when there is one, otherwise only
// the padding.
int headerWidth(const Rebar::Band& band) { return hasGripper(band) ? gripperWidth : bandPadding; }

}  // namespace

bool Rebar::isRebar(HWND hwnd) { return ControlWindow<Rebar>::find(hwnd) != nullptr; }

bool Rebar::insert(HWND hwnd, int index, LPARAM lParam) {
  auto info = reinterpret_cast<const REBARBANDINFOW*>(lParam);
  // A null pointer or a cbSize too small to reach fMask is refused; after that only the fields
  // named in fMask are read, and the rest keep the Band defaults.
  if (!info || info->cbSize < offsetof(REBARBANDINFOW, fMask) + sizeof(UINT)) return false;
  Band band;
  UINT mask = info->fMask;
  if (mask & RBBIM_STYLE) band.style = info->fStyle;
  if (mask & RBBIM_CHILD) band.child = info->hwndChild;
  if (mask & RBBIM_CHILDSIZE) {
    band.minWidth = info->cxMinChild;
    band.minHeight = info->cyMinChild;
  }
  if (mask & RBBIM_SIZE) band.width = info->cx;
  if (mask & RBBIM_ID) band.id = info->wID;
  if (mask & RBBIM_LPARAM) band.lParam = info->lParam;
  // The child is reparented so its position is in the rebar's client coordinates, which layout
  // uses; without an RBBIM_CHILDSIZE height, the child's current window height becomes the band's
  // minimum height.
  if (band.child && IsWindow(band.child)) {
    SetParent(band.child, hwnd);
    if (band.minHeight == 0) {
      RECT r{};
      GetWindowRect(band.child, &r);
      band.minHeight = static_cast<UINT>(r.bottom - r.top);
    }
    ShowWindow(band.child, (band.style & RBBS_HIDDEN) ? SW_HIDE : SW_SHOWNA);
  }
  // A negative index (such as -1) or one past the end appends; e.g. index 5 with 3 bands inserts
  // at 3.
  size_t at = index < 0 || static_cast<size_t>(index) > bands.size() ? bands.size()
                                                                            : static_cast<size_t>(index);
  bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(at), band);
  // A new band can change row heights, so the bar height is recomputed and the parent notified.
  fitHeight(hwnd);
  return true;
}

int Rebar::layout(HWND hwnd) {
  int width = clientRect(hwnd).right;
  // Without RBS_VARHEIGHT every row takes the tallest band's height; with it each row takes the
  // height of its own tallest band.
  bool varHeight = GetWindowLongW(hwnd, GWL_STYLE) & RBS_VARHEIGHT;
  bool borders = GetWindowLongW(hwnd, GWL_STYLE) & RBS_BANDBORDERS;
  // Rows: a band starts a new row when it asks to (RBBS_BREAK); hidden bands take no room.
  std::vector<std::vector<Band*>> rows;
  for (Band& band : bands) {
    if (band.style & RBBS_HIDDEN) continue;
    if (rows.empty() || (band.style & RBBS_BREAK)) rows.emplace_back();
    rows.back().push_back(&band);
  }
  int tallest = 0;
  for (auto& row : rows)
    for (Band* band : row) tallest = std::max<int>(tallest, static_cast<int>(band->minHeight));
  int y = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    int rowHeight = 0;
    for (Band* band : rows[r]) rowHeight = std::max<int>(rowHeight, static_cast<int>(band->minHeight));
    if (!varHeight) rowHeight = tallest;
    // e.g. a tallest minHeight of 22 gives a row height of 22 + 2 * 2 = 26.
    rowHeight += 2 * bandPadding;
    int x = 0;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      Band& band = *rows[r][i];
      // A band is at least its child's minimum width plus header and trailing padding; e.g.
      // minWidth 100 with a gripper gives 100 + 8 + 2 = 110, so a cx of 80 becomes 110.
      int want = std::max<int>(static_cast<int>(band.width), static_cast<int>(band.minWidth) + headerWidth(band) +
                                                                 bandPadding);
      // Only the last band of a row stretches to the client's right edge; earlier bands keep their
      // wanted width.
      int right = i + 1 == rows[r].size() ? std::max(width, x + want) : x + want;
      band.rect = {x, y, right, y + rowHeight};
      if (band.child && IsWindow(band.child)) {
        int childX = x + headerWidth(band);
        int childHeight = static_cast<int>(band.minHeight);
        // The child is centered vertically in the row at its minimum height and runs from after
        // the header to the band's right edge less padding.
        MoveWindow(band.child, childX, y + (rowHeight - childHeight) / 2, std::max(0, right - childX - bandPadding),
                   childHeight, TRUE);
      }
      // With RBS_BANDBORDERS a 2-pixel gap is left for the border paint draws right of each band,
      // and below every row but the last.
      x = right + (borders ? 2 : 0);
    }
    y += rowHeight + (borders && r + 1 < rows.size() ? 2 : 0);
  }
  // The total height of all rows; 0 when no band is visible.
  return y;
}

// Keeps the window as high as its bands need and tells the parent when that changes.
void Rebar::fitHeight(HWND hwnd) {
  int needed = layout(hwnd);
  // Only a change in height resizes and notifies, so the WM_SIZE this causes ends here once the
  // height has settled.
  if (needed == barHeight) return;
  barHeight = needed;
  RECT window{};
  GetWindowRect(hwnd, &window);
  // frame is the non-client height (window height minus client height), so the client area comes
  // out exactly `needed` tall.
  int frame = (window.bottom - window.top) - clientRect(hwnd).bottom;
  SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, needed + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHDR change{};
  change.hwndFrom = hwnd;
  change.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  change.code = RBN_HEIGHTCHANGE;
  SendMessageW(GetParent(hwnd), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
}

void Rebar::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  fillSysColor(dc, r, COLOR_BTNFACE);
  bool borders = GetWindowLongW(hwnd, GWL_STYLE) & RBS_BANDBORDERS;
  for (const Band& band : bands) {
    if (band.style & RBBS_HIDDEN) continue;
    if (hasGripper(band)) {
      // The grip is a 3-pixel-wide raised strip inset 2 pixels inside the band's header.
      RECT grip{band.rect.left + 2, band.rect.top + 2, band.rect.left + 5, band.rect.bottom - 2};
      drawFrame(dc, grip, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    if (borders) {
      // The borders fill the gaps layout leaves right of and below each band.
      RECT right{band.rect.right, band.rect.top, band.rect.right + 2, band.rect.bottom};
      drawFrame(dc, right, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      RECT below{band.rect.left, band.rect.bottom, band.rect.right, band.rect.bottom + 2};
      drawFrame(dc, below, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
  }
}

LRESULT Rebar::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGING: {
      // Whoever sizes the rebar gets it at the height of its bands (unless CCS_NORESIZE).
      auto pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // An empty rebar keeps the height it is given; otherwise any asked-for height is replaced by
      // barHeight plus the frame.
      if (pos && !(pos->flags & SWP_NOSIZE) && !(GetWindowLongW(hwnd, GWL_STYLE) & CCS_NORESIZE) &&
          !bands.empty()) {
        RECT window{};
        GetWindowRect(hwnd, &window);
        pos->cy = barHeight + (window.bottom - window.top) - clientRect(hwnd).bottom;
      }
      break;
    }
    case WM_SIZE:
      // A width change moves the stretched last band of each row, so the bands are laid out again.
      fitHeight(hwnd);
      return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
      // Notifications of the bands' children go on to the rebar's parent.
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case RB_INSERTBANDW:
      // Casting through INT_PTR keeps a wParam of -1 negative, so it appends.
      return insert(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case RB_DELETEBAND:
      // WPARAM is unsigned, so a negative index is also out of range here and fails without
      // change.
      if (wParam >= bands.size()) return FALSE;
      bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(wParam));
      fitHeight(hwnd);
      return TRUE;
    case RB_GETBANDCOUNT:
      return static_cast<LRESULT>(bands.size());
    case RB_GETBARHEIGHT:
      return barHeight;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
