// "tooltips_class32": the tools, the rest timer and the pop-up with the tool's text.
#include "controls/Tooltip.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/Draw.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

// The tooltip watches the pointer by polling, so it never has to subclass the tool windows.
constexpr UINT_PTR pollTimer = 1;
// Every time below is counted in these 100 ms ticks.
constexpr UINT pollInterval = 100;
constexpr int restTicksBeforeShow = 5;  // 0.5 s at rest over a tool
constexpr int ticksShown = 50;          // then up to 5 s
constexpr int padding = 3;

// With TTF_IDISHWND the id is itself a window handle and the tool covers its whole client area;
// otherwise rect is in tool.window's client coordinates.
RECT toolRect(const Tooltip::Tool& tool) {
  if (tool.flags & TTF_IDISHWND) return clientRect(reinterpret_cast<HWND>(tool.id));
  return tool.rect;
}

HWND toolWindow(const Tooltip::Tool& tool) {
  return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
}

}  // namespace

// Reads a TOOLINFOW no further than lpszText: its first layout is all that callers promise to fill.
bool Tooltip::readTool(LPARAM lParam, Tool& tool) {
  auto info = reinterpret_cast<const TOOLINFOW*>(lParam);
  // A record smaller than 40 bytes is refused, so the call that brought it fails.
  if (!info || info->cbSize < 40) return false;
  tool.flags = info->uFlags;
  tool.window = info->hwnd;
  tool.id = info->uId;
  tool.rect = info->rect;
  LPWSTR text = info->lpszText;
  // Null, callback and resource-id texts are stored as empty, and poll never shows a tool with
  // empty text.
  tool.text = (!text || text == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(text)) ? std::u16string() : text;
  return true;
}

// A tool is known by its window and id together.
Tooltip::Tool* Tooltip::find(HWND window, UINT_PTR id) {
  for (Tool& tool : tools)
    if (tool.window == window && tool.id == id) return &tool;
  return nullptr;
}

int Tooltip::toolUnder(HWND hwnd, POINT at) const {
  // The tool matches only when the window under the pointer is the tool's window or one of its
  // children, so covered tools get no tip.
  HWND under = WindowFromPoint(at);
  bool alwaysTip = GetWindowLongW(hwnd, GWL_STYLE) & TTS_ALWAYSTIP;
  for (size_t i = 0; i < tools.size(); ++i) {
    HWND window = toolWindow(tools[i]);
    if (!IsWindow(window) || !IsWindowVisible(window)) continue;
    if (under != window && !IsChild(window, under)) continue;
    // Without TTS_ALWAYSTIP, only tools inside the active top-level window can match.
    if (!alwaysTip && GetActiveWindow() != GetAncestor(window, GA_ROOT)) continue;
    POINT local = at;
    ScreenToClient(window, &local);
    RECT r = toolRect(tools[i]);
    // The first match in the order tools were added wins.
    if (PtInRect(&r, local)) return static_cast<int>(i);
  }
  return -1;
}

void Tooltip::poll(HWND hwnd) {
  POINT at{};
  GetCursorPos(&at);
  // When the tooltip is inactive or the left button is down (a negative key state), no tool counts
  // as under the pointer.
  int tool = active && GetKeyState(VK_LBUTTON) >= 0 ? toolUnder(hwnd, at) : -1;
  bool still = at.x == lastPoint.x && at.y == lastPoint.y;
  lastPoint = at;
  // Leaving every tool, or moving onto a different one, hides the tip and zeroes the rest count,
  // so the next tool needs a full rest.
  if (tool < 0 || (shown >= 0 && tool != shown)) {
    hide(hwnd);
    restTicks = 0;
    return;
  }
  if (shown >= 0) {
    // Once shown, the tip is hidden after 50 ticks over the same tool; movement inside the tool
    // does not shorten that time.
    if (++shownTicks >= ticksShown) hide(hwnd);
    return;
  }
  // Any movement between ticks starts the rest again: five still ticks in a row, 0.5 s, are
  // needed.
  restTicks = still ? restTicks + 1 : 0;
  if (restTicks >= restTicksBeforeShow && !tools[static_cast<size_t>(tool)].text.empty()) show(hwnd, tool, at);
}

void Tooltip::show(HWND hwnd, int tool, POINT at) {
  shown = tool;
  shownTicks = 0;
  const std::u16string& text = tools[static_cast<size_t>(tool)].text;
  // DefWindowProcW stores the text as the window's own text directly, without passing WM_SETTEXT
  // through handle.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SIZE size{};
  {
    // Text is measured in the same stock font that paint draws with; the inner scope releases the
    // DC before the window is moved.
    FontDC dc(hwnd, reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  // Padding goes on both sides and there are 2 more pixels across for the frame: 60 × 13 of text
  // gives a 68 × 19 tip.
  int width = size.cx + 2 * padding + 2;
  int height = size.cy + 2 * padding;
  // x is kept within the primary screen's width; the tip goes 20 pixels below the pointer, or
  // above it when that would pass the bottom of the screen.
  int x = std::clamp<int>(at.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
  int y = at.y + 20;
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = at.y - height - 4;
  SetWindowPos(hwnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Tooltip::hide(HWND hwnd) {
  // Calling this with nothing shown does nothing.
  if (shown < 0) return;
  shown = -1;
  ShowWindow(hwnd, SW_HIDE);
}

void Tooltip::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  fillSysColor(dc, r, COLOR_INFOBK);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
  // The background and frame are drawn even when no tip is showing.
  if (shown < 0) return;
  const std::u16string& text = tools[static_cast<size_t>(shown)].text;
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  TextOutW(dc, padding + 1, padding, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, oldFont);
}

// Always a frameless pop-up, whatever style the creator gave.
void Tooltip::onCreate(HWND hwnd, const CREATESTRUCTW*) {
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // The low 16 bits, the control's own styles such as TTS_ALWAYSTIP, are kept, and every window
  // style bit is replaced by WS_POPUP.
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | (style & 0xFFFF)));
  SetWindowLongW(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

LRESULT Tooltip::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning 0 with no frame makes the client area the whole window, which paint relies on.
    case WM_NCCALCSIZE:
      return 0;  // no frame: the client area is the whole window
    case WM_NCPAINT:
      return 0;
    case WM_NCHITTEST:
      // The tip is transparent to the pointer, so the mouse keeps reaching the tool beneath it.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam == pollTimer) poll(hwnd);
      return 0;
    case TTM_ADDTOOLW: {
      Tool tool;
      if (!readTool(lParam, tool)) return FALSE;
      // Adding a window and id pair a second time replaces its record instead of adding another
      // one.
      if (Tool* existing = find(tool.window, tool.id)) *existing = tool;
      else tools.push_back(tool);
      // Polling starts with the first tool added; setting the same timer again only restarts its
      // interval.
      SetTimer(hwnd, pollTimer, pollInterval, nullptr);
      return TRUE;
    }
    case TTM_NEWTOOLRECTW: {
      Tool update;
      if (!readTool(lParam, update)) return 0;
      // Only the rectangle changes; the text and flags stay as they were.
      if (Tool* tool = find(update.window, update.id)) tool->rect = update.rect;
      return 0;
    }
    case TTM_DELTOOLW: {
      Tool gone;
      if (!readTool(lParam, gone)) return 0;
      // Hiding first clears shown, which holds an index that erasing could leave pointing at
      // another tool or past the end.
      hide(hwnd);
      std::erase_if(tools, [&](const Tool& t) { return t.window == gone.window && t.id == gone.id; });
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(tools.size());
    case TTM_ACTIVATE:
      // While inactive, poll finds no tool, so no tip is shown.
      active = wParam != 0;
      if (!active) hide(hwnd);
      return 0;
    case TTM_POP:
      hide(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
