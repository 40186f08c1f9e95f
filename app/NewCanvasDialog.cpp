// The new-canvas dialog: its two fields, their bounds, and the size it hands back.
#include "NewCanvasDialog.h"

#include <functional>
#include <utility>

#include "AppWindows.h"

namespace {
constexpr int SPIN_ID = 201;  // both spin boxes; their reports are ignored

// A button that tells of each press as it begins: before a press of the mouse takes the focus from a field,
// which then reads its text.
class PressReportingButton : public PushButton {
 public:
  PressReportingButton(std::string text, std::function<void()> pressed)
      : PushButton(std::move(text)), pressed(std::move(pressed)) {}
  LRESULT onControlMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || (message == WM_KEYDOWN && wParam == VK_SPACE))
      pressed();
    return -1;
  }

 private:
  std::function<void()> pressed;
};
}  // namespace

NewCanvasDialog::NewCanvasDialog(std::string title, const std::string& className)
    : DialogBoxClass(std::move(title)) {
  // A class of this name left by an earlier dialog would keep that dialog's record.
  UnregisterClassW(toUtf16(className).c_str(), GetModuleHandleW(nullptr));
  describeWindowClass(wc, LoadIconW(nullptr, IDI_APPLICATION), buttonFaceBrush());  // keeps the dialog's extra bytes
  setClassName(className);
}

int NewCanvasDialog::getWidth() { return width; }
int NewCanvasDialog::getHeight() { return height; }

std::shared_ptr<Spin> NewCanvasDialog::addSizeSpin(const char* name, int top, double value) {
  auto spin = std::make_shared<Spin>(name, name, false);
  spin->setStyle(CHILD_STYLE);
  spin->addStyle(WS_TABSTOP);
  spin->setBounds(70, top, 80, 20);
  spin->setFormat("%.0f");
  spin->setWholeNumbers(true);
  spin->setRange(value, 128, 16384, 1, Spin::ADD);
  addChild(spin, SPIN_ID, false, false);
  spin->setTextFont(font.get());
  return spin;
}

std::shared_ptr<PushButton> NewCanvasDialog::addButton(std::shared_ptr<PushButton> button, int left, CMD id) {
  button->addStyle(WS_TABSTOP);
  button->setBounds(left, WindowObject::height - 40, 80, 20);
  addChild(button, id, false, false);
  button->setFont(font.get());
  return button;
}

bool NewCanvasDialog::createControls() {
  const WCHAR noFace[] = {0};
  font.reset(CreateFontW(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, noFace));
  spinWidth = addSizeSpin("spinWidth", 16, 640);
  spinHeight = addSizeSpin("spinHeight", 36, 480);
  const auto okPressed = [this] {
    widthRefusals = spinWidth->refusals();
    heightRefusals = spinHeight->refusals();
  };
  okButton = addButton(std::make_shared<PressReportingButton>("OK", okPressed), WindowObject::width - 190, OK);
  cancelButton = addButton(std::make_shared<PushButton>("Cancel"), WindowObject::width - 90, CANCEL);
  return spinWidth->getHwnd() && spinHeight->getHwnd() && okButton->getHwnd() && cancelButton->getHwnd();
}

void NewCanvasDialog::paintLabels(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetBkMode(dc, TRANSPARENT);
  {
    const GdiSelection fontSelected(dc, font.get());
    for (auto [text, top] : {std::pair{"Width", 19}, std::pair{"Height", 39}}) {
      const WString label = toUtf16(text);
      TextOutW(dc, 32, top, label.c_str(), static_cast<int>(label.size()));
    }
  }
  EndPaint(hwnd, &ps);
}

void NewCanvasDialog::finish(HWND hwnd, int result) {
  endDialog(result);
  if (result) {
    width = static_cast<int>(spinWidth->getValueReal());
    height = static_cast<int>(spinHeight->getValueReal());
  }
  DestroyWindow(hwnd);
}

// A field that refused its text as OK was pressed shows the value in effect only now: the dialog stays, with the
// field's text selected, so that the user sees what OK would use.
void NewCanvasDialog::confirm(HWND hwnd) {
  if (spinWidth->refusals() != widthRefusals) {
    SetFocus(spinWidth->getHwnd());
  } else if (spinHeight->refusals() != heightRefusals) {
    SetFocus(spinHeight->getHwnd());
  } else {
    finish(hwnd, 1);
  }
}

LRESULT NewCanvasDialog::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A dialog without its fields would hand back sizes nobody chose: it is not made at all.
      return createControls() ? 0 : -1;
    case WM_SIZE:
      return 0;
    case WM_DESTROY:
      font.reset();
      return 0;
    case WM_PAINT:
      paintLabels(hwnd);
      return 0;
    case WM_COMMAND:
      // Enter and Escape arrive as IDOK and IDCANCEL and are ignored: only the buttons end the dialog.
      if (LOWORD(wParam) == OK) confirm(hwnd);
      if (LOWORD(wParam) == CANCEL) finish(hwnd, 0);
      return 0;
    case WM_CLOSE:
      finish(hwnd, 0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
