// The new-canvas dialog: its two fields, their bounds, and the size it hands back.
#include "NewCanvasDialog.h"

#include "AppWindows.h"

namespace {
constexpr int SPIN_ID = 201;  // both spin boxes; their reports are ignored
}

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

std::shared_ptr<PushButton> NewCanvasDialog::addButton(const char* text, int left, CMD id) {
  auto button = std::make_shared<PushButton>(text);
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
  okButton = addButton("OK", WindowObject::width - 190, OK);
  cancelButton = addButton("Cancel", WindowObject::width - 90, CANCEL);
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
      if (LOWORD(wParam) == OK) finish(hwnd, 1);
      if (LOWORD(wParam) == CANCEL) finish(hwnd, 0);
      return 0;
    case WM_CLOSE:
      finish(hwnd, 0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
