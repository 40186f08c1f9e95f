// "ToolbarWindow32": the row of image buttons, pressed and released, and their commands.
#include "controls/Toolbar.h"

#include <algorithm>

#include "base/Text.h"
#include "controls/Draw.h"
#include "controls/Rebar.h"
#include "controls/ControlWindow.h"

namespace platform::controls {
namespace {

// Every button rectangle starts this many pixels in from the left and the top, and autoSize adds
// it twice to the row's height.
constexpr int edge = 2;  // room around the row of buttons
constexpr int separatorWidth = 8;
constexpr int standardImageCount = 15;

// All buttons share size.cx; a separator instead uses a positive iBitmap as its width, so a
// separator with iBitmap 0 takes separatorWidth, 8 pixels.
int widthOf(const TBBUTTON& button, const SIZE& size) {
  if (!(button.fsStyle & TBSTYLE_SEP)) return size.cx;
  return button.iBitmap > 0 ? button.iBitmap : separatorWidth;
}

// All the built-in images are drawn from filled rectangles, each with its own brush that is
// created and deleted within the call.
void box(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  RECT r{x, y, x + w, y + h};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A one-pixel black outline with a white interior inset by one on every side, so a 9 × 11 page has
// a 7 × 9 white inside.
void page(HDC dc, int x, int y, int w, int h) {
  box(dc, x, y, w, h, RGB(0, 0, 0));
  box(dc, x + 1, y + 1, w - 2, h - 2, RGB(255, 255, 255));
}

// Rules one pixel high, spaced two rows apart: a count of 3 at y fills rows y, y + 2 and y + 4.
void lines(HDC dc, int x, int y, int w, int count) {
  for (int i = 0; i < count; ++i) box(dc, x, y + 2 * i, w, 1, RGB(0, 0, 128));
}

// A 6 × 6 lens with a black rim, plus a handle of four 2 × 2 squares stepping diagonally from (x +
// 5, y + 5).
void magnifier(HDC dc, int x, int y) {
  box(dc, x, y, 6, 6, RGB(0, 0, 0));
  box(dc, x + 1, y + 1, 4, 4, RGB(160, 220, 255));
  for (int i = 0; i < 4; ++i) box(dc, x + 5 + i, y + 5 + i, 2, 2, RGB(128, 64, 0));
}

// The standard small images (STD_CUT ... STD_PRINT), drawn in a 16 × 15 cell at (x, y).
void drawStandardImage(HDC dc, int image, int x, int y) {
  const COLORREF black = RGB(0, 0, 0), red = RGB(192, 0, 0), blue = RGB(0, 0, 160), yellow = RGB(240, 200, 40);
  // An index that matches no case draws nothing, so the button face shows through.
  switch (image) {
    case STD_CUT:
      for (int i = 0; i < 7; ++i) {
        box(dc, x + 4 + i, y + 1 + i, 1, 1, black);
        box(dc, x + 11 - i, y + 1 + i, 1, 1, black);
      }
      box(dc, x + 2, y + 9, 5, 5, red);
      box(dc, x + 9, y + 9, 5, 5, red);
      box(dc, x + 3, y + 10, 3, 3, RGB(255, 255, 255));
      box(dc, x + 10, y + 10, 3, 3, RGB(255, 255, 255));
      break;
    case STD_COPY:
      page(dc, x + 1, y + 1, 9, 11);
      page(dc, x + 6, y + 4, 9, 11);
      lines(dc, x + 8, y + 7, 5, 3);
      break;
    case STD_PASTE:
      box(dc, x + 2, y + 2, 10, 12, RGB(128, 80, 0));
      box(dc, x + 5, y + 1, 4, 3, black);
      page(dc, x + 7, y + 5, 8, 10);
      lines(dc, x + 9, y + 8, 4, 3);
      break;
    case STD_UNDO:
    // Undo and redo share one shape, mirrored: the arrowhead points left for undo and right for
    // redo.
    case STD_REDOW: {
      bool left = image == STD_UNDO;
      box(dc, x + 3, y + 6, 10, 2, blue);
      // The upright stroke sits at the far end from the arrowhead: x + 11 for undo, x + 3 for
      // redo.
      box(dc, left ? x + 11 : x + 3, y + 6, 2, 6, blue);
      // Columns shrink around row y + 6: i = 0 is 7 pixels tall from y + 3, and i = 3 is a single
      // pixel at y + 6; undo uses columns x + 6 down to x + 3, redo uses x + 9 up to x + 12.
      for (int i = 0; i < 4; ++i) box(dc, left ? x + 3 - i + 3 : x + 12 + i - 3, y + 3 + i, 1, 7 - 2 * i, blue);
      break;
    }
    case STD_DELETE:
      // Two crossing diagonals of 2 × 2 squares make the X.
      for (int i = 0; i < 10; ++i) {
        box(dc, x + 3 + i, y + 2 + i, 2, 2, red);
        box(dc, x + 12 - i, y + 2 + i, 2, 2, red);
      }
      break;
    case STD_FILENEW:
      page(dc, x + 3, y + 1, 10, 14);
      box(dc, x + 10, y + 1, 3, 3, RGB(192, 192, 192));
      break;
    case STD_FILEOPEN:
      box(dc, x + 1, y + 4, 6, 2, black);
      box(dc, x + 1, y + 5, 14, 9, black);
      box(dc, x + 2, y + 6, 12, 7, yellow);
      break;
    case STD_FILESAVE:
      box(dc, x + 1, y + 1, 14, 14, blue);
      box(dc, x + 4, y + 2, 8, 5, RGB(255, 255, 255));
      box(dc, x + 5, y + 10, 6, 5, RGB(192, 192, 192));
      break;
    case STD_PRINTPRE:
      page(dc, x + 1, y + 1, 10, 13);
      magnifier(dc, x + 6, y + 5);
      break;
    case STD_PROPERTIES:
      page(dc, x + 2, y + 1, 12, 14);
      lines(dc, x + 4, y + 4, 8, 5);
      break;
    case STD_HELP:
      box(dc, x + 5, y + 2, 6, 2, blue);
      box(dc, x + 10, y + 3, 2, 4, blue);
      box(dc, x + 7, y + 7, 4, 2, blue);
      box(dc, x + 7, y + 9, 2, 2, blue);
      box(dc, x + 7, y + 12, 2, 2, blue);
      break;
    case STD_FIND:
      magnifier(dc, x + 2, y + 2);
      break;
    case STD_REPLACE:
      magnifier(dc, x + 1, y + 1);
      box(dc, x + 9, y + 11, 6, 2, red);
      box(dc, x + 13, y + 9, 1, 6, red);
      break;
    case STD_PRINT:
      page(dc, x + 4, y + 1, 8, 6);
      box(dc, x + 1, y + 6, 14, 6, RGB(128, 128, 128));
      page(dc, x + 4, y + 10, 8, 5);
      break;
  }
}

}  // namespace

// Separators are skipped, so they can never be enabled, checked or queried by command; when
// command ids repeat, the earliest button wins.
TBBUTTON* Toolbar::byCommand(int command) {
  for (TBBUTTON& b : buttons)
    if (b.idCommand == command && !(b.fsStyle & TBSTYLE_SEP)) return &b;
  return nullptr;
}

// x sums the widths of the earlier buttons that are not hidden. For a button, a separator with
// iBitmap 0 and another button at the default 23 × 22, index 2 starts at 2 + 23 + 8 = 33, giving
// {33, 2, 56, 24}. The index must be below buttons.size().
RECT Toolbar::buttonRect(size_t index) const {
  int x = edge;
  for (size_t i = 0; i < index; ++i)
    if (!(buttons[i].fsState & TBSTATE_HIDDEN)) x += widthOf(buttons[i], buttonSize);
  return RECT{x, edge, x + widthOf(buttons[index], buttonSize), edge + buttonSize.cy};
}

// Returns the index of the first visible non-separator button containing the point, or -1; a
// disabled button is still found here, so the callers check the state themselves.
int Toolbar::buttonAt(POINT point) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TBBUTTON& b = buttons[i];
    if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN)) continue;
    RECT r = buttonRect(i);
    if (PtInRect(&r, point)) return static_cast<int>(i);
  }
  return -1;
}

// Spans the top of the parent at the buttons' height, unless a rebar band or the caller places it.
void Toolbar::autoSize(HWND hwnd) const {
  HWND parent = GetParent(hwnd);
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // A rebar parent or CCS_NOPARENTALIGN leaves the size and position to others, so nothing is
  // moved.
  if (!parent || Rebar::isRebar(parent) || (style & CCS_NOPARENTALIGN)) return;
  RECT window{};
  GetWindowRect(hwnd, &window);
  // The frame is the window height minus the client height, so that borders never cut into the
  // buttons: with the default 22-pixel buttons and no frame the height is 22 + 4 = 26.
  int frame = (window.bottom - window.top) - clientRect(hwnd).bottom;
  int height = buttonSize.cy + 2 * edge + frame;
  RECT area = clientRect(parent);
  // Only when the low two style bits equal CCS_BOTTOM does the bar sit on the parent's bottom
  // edge; any other value puts it at the top.
  int y = (style & 3) == CCS_BOTTOM ? area.bottom - height : 0;
  MoveWindow(hwnd, 0, y, area.right, height, TRUE);
}

// Image numbers run through the sources in the order they were added: after the 15 standard
// images, a bitmap of 10 images holds numbers 15 to 24, so image 17 is index 2 of that bitmap. A
// number beyond every source draws nothing, but the greying below is still applied.
void Toolbar::drawImage(HDC dc, int image, int x, int y, bool enabled) const {
  int first = 0;
  for (const ImageSource& source : images) {
    if (image < first + source.count) {
      int index = image - first;
      if (!source.bitmap) {
        drawStandardImage(dc, index, x, y);
      } else {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, source.bitmap);
        // A bitmap source is a single row of images side by side, so image index copies from x =
        // index × imageSize.cx, with no transparency.
        BitBlt(dc, x, y, imageSize.cx, imageSize.cy, memory, index * imageSize.cx, 0, SRCCOPY);
        // The old object is selected back before DeleteDC so that the bitmap is not left selected
        // into a deleted DC.
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      break;
    }
    first += source.count;
  }
  if (!enabled) {
    // Greyed: every other pixel washed out with the face colour.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // This gives a checkerboard: even rows start at column 0 and odd rows at column 1, so half of
    // the image's pixels take the face colour.
    for (int row = 0; row < imageSize.cy; ++row)
      for (int col = (row & 1); col < imageSize.cx; col += 2) {
        RECT dot{x + col, y + row, x + col + 1, y + row + 1};
        FillRect(dc, &dot, face);
      }
  }
}

void Toolbar::paint(HWND hwnd, HDC dc) const {
  RECT r = clientRect(hwnd);
  fillSysColor(dc, r, COLOR_BTNFACE);
  // A flat toolbar draws no frame around buttons at rest; only buttons that are down get one.
  bool flat = GetWindowLongW(hwnd, GWL_STYLE) & TBSTYLE_FLAT;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TBBUTTON& b = buttons[i];
    if (b.fsState & TBSTATE_HIDDEN) continue;
    RECT rect = buttonRect(i);
    if (b.fsStyle & TBSTYLE_SEP) {
      // The separator becomes a groove two pixels wide at the middle of its slot: a slot from 25
      // to 33 gives a line from 28 to 30.
      int x = (rect.left + rect.right) / 2 - 1;
      RECT line{x, rect.top + 1, x + 2, rect.bottom - 1};
      drawFrame(dc, line, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      continue;
    }
    // A button looks down while a tracked press is over it, or while its state says it is checked
    // or pressed.
    bool down = (pressedLook && pressed == static_cast<int>(i)) || (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED));
    if (down) drawSunken(dc, rect);
    else if (!flat) drawRaised(dc, rect);
    int shift = down ? 1 : 0;
    // The image is centred and, when the button is down, moved one pixel right and down: a 23 × 22
    // button with a 16 × 15 image puts the image 3 pixels in on each axis.
    int x = rect.left + (rect.right - rect.left - imageSize.cx) / 2 + shift;
    int y = rect.top + (rect.bottom - rect.top - imageSize.cy) / 2 + shift;
    // The image is greyed when the button is disabled or when the whole toolbar window is
    // disabled.
    drawImage(dc, b.iBitmap, x, y, (b.fsState & TBSTATE_ENABLED) && IsWindowEnabled(hwnd));
  }
}

LRESULT Toolbar::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      int at = buttonAt(pointFromLParam(lParam));
      // A press that misses every button, or lands on a disabled one, starts no tracking.
      if (at < 0 || !(buttons[static_cast<size_t>(at)].fsState & TBSTATE_ENABLED)) return 0;
      pressed = at;
      pressedLook = true;
      // Capture lets the button-up reach the toolbar even when the pointer has left it, so that
      // the press can always end.
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (pressed >= 0) {
        // While the press is held, the down look follows whether the pointer is over the pressed
        // button.
        bool over = buttonAt(pointFromLParam(lParam)) == pressed;
        if (over != pressedLook) {
          pressedLook = over;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (pressed < 0) return 0;
      auto index = static_cast<size_t>(pressed);
      bool clicked = buttonAt(pointFromLParam(lParam)) == pressed;
      // The press state is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds
      // no press to cancel.
      pressed = -1;
      pressedLook = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      ReleaseCapture();
      // When the release lands off the pressed button, or no Toolbar is found for hwnd any longer,
      // nothing is toggled and no command is sent.
      if (!clicked || !ControlWindow<Toolbar>::find(hwnd)) return 0;
      TBBUTTON& button = buttons[index];
      // A check button toggles before the parent is told, so a TB_ISBUTTONCHECKED sent from the
      // parent's WM_COMMAND handler already sees the new state.
      if (button.fsStyle & TBSTYLE_CHECK) button.fsState ^= TBSTATE_CHECKED;
      SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                   reinterpret_cast<LPARAM>(hwnd));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lParam is the window that gains capture; losing it to another window cancels the press
      // without sending a command.
      if (reinterpret_cast<HWND>(lParam) != hwnd && pressed >= 0) {
        pressed = -1;
        pressedLook = false;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case TB_BUTTONSTRUCTSIZE:
      return 0;  // the size is a version marker: buttons are always read as this layer's TBBUTTON
    case TB_SETBUTTONSIZE:
      // A zero half leaves that dimension as it was; the same holds for TB_SETBITMAPSIZE.
      if (LOWORD(lParam)) buttonSize.cx = LOWORD(lParam);
      if (HIWORD(lParam)) buttonSize.cy = HIWORD(lParam);
      return TRUE;
    case TB_SETBITMAPSIZE:
      if (LOWORD(lParam)) imageSize.cx = LOWORD(lParam);
      if (HIWORD(lParam)) imageSize.cy = HIWORD(lParam);
      return TRUE;
    case TB_ADDBITMAP: {
      auto source = reinterpret_cast<const TBADDBITMAP*>(lParam);
      if (!source) return -1;
      ImageSource added;
      // Only the two standard bitmap ids are accepted, and each adds 15 images whatever wParam
      // says.
      if (source->hInst == HINST_COMMCTRL) {
        if (source->nID != IDB_STD_SMALL_COLOR && source->nID != IDB_STD_LARGE_COLOR) return -1;
        added.count = standardImageCount;
      } else if (!source->hInst) {
        // With no instance, nID carries the bitmap handle itself and wParam gives the number of
        // images in it.
        added.bitmap = reinterpret_cast<HBITMAP>(source->nID);
        added.count = static_cast<int>(wParam);
      } else {
        return -1;  // the program has no bitmap resources
      }
      // The return value is the number of the new source's first image: after a standard source of
      // 15, the next source starts at 15.
      int first = 0;
      for (const ImageSource& s : images) first += s.count;
      images.push_back(added);
      return first;
    }
    case TB_ADDBUTTONSW: {
      auto added = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!added) return FALSE;
      // wParam records are copied from the caller's array onto the end of the row.
      buttons.insert(buttons.end(), added, added + wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_AUTOSIZE:
      autoSize(hwnd);
      return 0;
    // A resize of the toolbar changes nothing here; placement happens only through TB_AUTOSIZE.
    case WM_SIZE:
      return 0;
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(buttons.size());
    case TB_GETITEMRECT: {
      auto rect = reinterpret_cast<RECT*>(lParam);
      // A null rectangle or an index past the end fails; hidden buttons still get a rectangle.
      if (!rect || wParam >= buttons.size()) return FALSE;
      *rect = buttonRect(wParam);
      return TRUE;
    }
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON: {
      TBBUTTON* button = byCommand(static_cast<int>(wParam));
      if (!button) return FALSE;
      BYTE bit = message == TB_ENABLEBUTTON ? TBSTATE_ENABLED : TBSTATE_CHECKED;
      // A nonzero LOWORD(lParam) sets the bit and zero clears it.
      button->fsState = LOWORD(lParam) ? (button->fsState | bit) : (button->fsState & ~bit);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case TB_ISBUTTONCHECKED: {
      TBBUTTON* button = byCommand(static_cast<int>(wParam));
      // An unknown command reads as not checked.
      return button && (button->fsState & TBSTATE_CHECKED);
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls

HWND WINAPI CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE bitmapInstance,
                            UINT_PTR bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                            int buttonHeight, int bitmapWidth, int bitmapHeight, UINT structSize) {
  // The toolbar is created through its registered class name, at zero size until TB_AUTOSIZE gives
  // it a place.
  std::u16string name = platform::toUtf16(TOOLBARCLASSNAMEA);
  HWND toolbar = CreateWindowExW(0, name.c_str(), nullptr, style | WS_CHILD, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
                                 nullptr);
  if (!toolbar) return nullptr;
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, structSize, 0);
  // Zero sizes keep the defaults of 16 × 15 for images and 23 × 22 for buttons; image size is set
  // before button size.
  if (bitmapWidth || bitmapHeight) SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(bitmapWidth, bitmapHeight));
  if (buttonWidth || buttonHeight) SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELONG(buttonWidth, buttonHeight));
  TBADDBITMAP images{bitmapInstance, bitmapId};
  // TB_ADDBITMAP is always sent, with a negative count raised to 0; when it rejects the instance,
  // no image source is added and the buttons draw no images.
  SendMessageW(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(std::max(bitmaps, 0)), reinterpret_cast<LPARAM>(&images));
  if (buttons && buttonCount > 0)
    SendMessageW(toolbar, TB_ADDBUTTONSW, static_cast<WPARAM>(buttonCount), reinterpret_cast<LPARAM>(buttons));
  // The final size is taken only after the buttons' size has been set.
  SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
  return toolbar;
}
