// The message box window: layout of its text and buttons, keys, and the answer.
#include "shell/MessageBox.h"

#include <algorithm>

#include "shell/ModalLoop.h"

namespace platform {
namespace {

// Layout sizes in client-area pixels: maxTextWidth is the width the text wraps at, and
// minClientWidth is the narrowest client area a box gets, even with one button and a short text.
constexpr int margin = 12;
constexpr int textGap = 16;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 23;
constexpr int buttonGap = 6;
constexpr int maxTextWidth = 420;
constexpr int minClientWidth = 160;

// Maps the MB_TYPEMASK bits of the type to the button ids, left to right. MB_OK and any type not
// listed give a single OK button.
std::vector<int> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

// Any id not listed, IDOK included, is labelled "OK".
const char16_t* labelOf(int id) {
  switch (id) {
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"Abort";
    case IDRETRY: return u"Retry";
    case IDIGNORE: return u"Ignore";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    default: return u"OK";
  }
}

}  // namespace

// A null text becomes empty and a null caption becomes "Error", so layout and painting never see
// null.
MessageBox::MessageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT type)
    : owner(owner), text(text ? text : u""), caption(caption ? caption : u"Error"), buttons(buttonsOf(type)) {
  // MB_DEFBUTTONn sits in bits 8 and up, so it shifts down to a zero-based index. For example,
  // MB_YESNO | MB_DEFBUTTON2 gives 1, which is No. MB_OK | MB_DEFBUTTON4 gives 3, which is past
  // the single button, so the default falls back to index 0.
  size_t chosen = (type & MB_DEFMASK) >> 8;
  defaultButton = chosen < buttons.size() ? static_cast<int>(chosen) : 0;
}

// The box opened last whose loop has not yet returned, since show() adds it before running and
// removes it afterwards.
HWND MessageBox::current() {
  MessageBox* box = Windows::innermost();
  return box ? box->window : nullptr;
}

// Goes through the handle-to-object binding, so a window that is not a live box gives an empty
// string.
std::u16string MessageBox::textOf(HWND box) {
  MessageBox* self = Windows::find(box);
  return self ? self->text : std::u16string();
}

// A box with a Cancel button answers IDCANCEL, and an OK-only box answers IDOK. A box with several
// buttons and no Cancel (Yes/No, Abort/Retry/Ignore) answers 0.
int MessageBox::cancelAnswer() const {
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return buttons.size() == 1 ? buttons.front() : 0;
}

// Returns the id of the button chosen. It returns 0 when the window cannot be created or when
// WM_QUIT ends the loop.
int MessageBox::show() {
  ModalLoop loop(owner);
  // From here on, owner is the top-level window. layOut centres on it and the box is created owned
  // by it.
  owner = loop.owner();
  // Boxes without a cancel answer use the class registered with CS_NOCLOSE. `this` is the create
  // parameter that ModalWindows binds at WM_NCCREATE. The size is provisional, because layOut
  // measures and moves the window.
  window = CreateWindowExW(WS_EX_DLGMODALFRAME, cancelAnswer() ? className : noCloseClassName, caption.c_str(),
                           WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, minClientWidth, 100, owner, nullptr, nullptr, this);
  if (!window) return 0;
  // This must follow creation: layOut measures with the window's DC, reads its styles and creates
  // the buttons as its children.
  layOut();
  // Registered only while the loop runs, so current() names this box exactly while it is waiting
  // for an answer.
  Windows::opened(this);
  bool finished = loop.run(window, done);
  Windows::closed(this);
  return finished ? answer : 0;
}

void MessageBox::layOut() {
  HDC dc = GetDC(window);
  HGDIOBJ oldFont = SelectObject(dc, dialogFont());
  RECT measured{0, 0, maxTextWidth, 0};
  // DT_CALCRECT only measures: it wraps at maxTextWidth and sets the rect to the size the text
  // takes. DT_NOPREFIX keeps '&' literal, the same as in WM_PAINT.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, oldFont);
  ReleaseDC(window, dc);

  // Caps the width at maxTextWidth, so the text area never grows past the wrap width.
  int textWidth = std::min<int>(measured.right - measured.left, maxTextWidth);
  // At least one line tall, so an empty text still keeps a row above the buttons.
  int textHeight = std::max<int>(measured.bottom - measured.top, metrics.tmHeight);
  // Example: two buttons give 2 * (75 + 6) - 6 = 156, because there is no gap after the last
  // button.
  int rowWidth = static_cast<int>(buttons.size()) * (buttonWidth + buttonGap) - buttonGap;
  // Example: a text 100 wide with two buttons gives max(124, 180, 160) = 180.
  int clientWidth = std::max({textWidth + 2 * margin, rowWidth + 2 * margin, minClientWidth});
  int clientHeight = margin + textHeight + textGap + buttonHeight + margin;
  textArea = {margin, margin, margin + textWidth, margin + textHeight};

  RECT outer{0, 0, clientWidth, clientHeight};
  // Turns the client size into the window size, including the caption and frame, using the styles
  // the window was created with.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  // Centres the box on the owner's window rect, or on the screen without an owner. A box larger
  // than its owner gets negative offsets and overhangs it on both sides.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  MoveWindow(window, area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
             width, height, FALSE);

  // Centres the row of buttons. In the 180-wide example, (180 - 156) / 2 = 12, which equals the
  // margin.
  int x = (clientWidth - rowWidth) / 2;
  int y = clientHeight - margin - buttonHeight;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Only the default button gets BS_DEFPUSHBUTTON and the initial focus.
    DWORD style = WS_TABSTOP | (static_cast<int>(i) == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = createControl(window, u"BUTTON", labelOf(buttons[i]), style, buttons[i],
                                {x, y, x + buttonWidth, y + buttonHeight});
    if (static_cast<int>(i) == defaultButton) SetFocus(button);
    x += buttonWidth + buttonGap;
  }
}

LRESULT MessageBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HGDIOBJ oldFont = SelectObject(dc, dialogFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // A copy, because DrawTextW takes a writable rect. The flags match the measurement minus
      // DT_CALCRECT, so the lines wrap where layOut measured them.
      RECT area = textArea;
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, oldFont);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      // A destruction the loop did not start (for example, together with the owner) must wake the
      // loop from GetMessageW so it sees the window is gone.
      if (!done) wakeModalLoop();
      break;
    case DM_GETDEFID:
      // The low word is the id of the default button and the high word is DC_HASDEFID.
      // defaultButton is always a valid index, as set by the constructor.
      return MAKELRESULT(buttons[static_cast<size_t>(defaultButton)], DC_HASDEFID);
    case WM_CLOSE:
      // The close box is treated like Cancel, and then resolved the same way as a Cancel command.
      wParam = IDCANCEL;
      [[fallthrough]];
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      // On a box without Cancel, IDCANCEL becomes cancelAnswer(). For example, an OK-only box then
      // answers IDOK, while Yes/No gets 0 and stays open.
      if (id == IDCANCEL && std::find(buttons.begin(), buttons.end(), IDCANCEL) == buttons.end()) id = cancelAnswer();
      // Only ids of the box's own buttons end the loop. Anything else is swallowed with 0.
      if (id != 0 && std::find(buttons.begin(), buttons.end(), id) != buttons.end()) {
        answer = id;
        done = true;
      }
      return 0;
    }
  }
  // Messages not handled above (including WM_DESTROY after waking the loop) go to the default
  // dialog procedure.
  return DefDlgProcW(window, message, wParam, lParam);
}

// Both classes are registered once here, and show() picks one per box.
void MessageBox::registerClass() {
  Windows::registerClass(className);
  Windows::registerClass(noCloseClassName, CS_NOCLOSE);
}

}  // namespace platform

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // An owner that is given but is not a window fails with 0 and no box appears.
  if (owner && !IsWindow(owner)) return 0;
  return platform::MessageBox(owner, text, caption, type).show();
}
