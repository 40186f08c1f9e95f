// Asks for the width and height of a new canvas, offered as 640 × 480 and held within 128 to 16384.
#pragma once

#include <memory>
#include <string>

#include "DialogBoxClass.h"
#include "GdiObject.h"
#include "PushButton.h"
#include "Spin.h"

class NewCanvasDialog : public DialogBoxClass {
 public:
  enum CMD { OK = 256, CANCEL = 257 };

  NewCanvasDialog(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Both 0 unless the dialog ended with "OK".
  virtual int getWidth();
  virtual int getHeight();

 protected:
  std::shared_ptr<Spin> spinWidth;
  std::shared_ptr<Spin> spinHeight;
  std::shared_ptr<PushButton> okButton;
  std::shared_ptr<PushButton> cancelButton;
  GdiObject<HFONT> font;
  int width = 0;
  int height = 0;
  // The fields' refusals when the last press on OK began.
  unsigned widthRefusals = 0;
  unsigned heightRefusals = 0;

 private:
  std::shared_ptr<Spin> addSizeSpin(const char* name, int top, double value);
  std::shared_ptr<PushButton> addButton(std::shared_ptr<PushButton> button, int left, CMD id);
  // False when one of the fields or buttons could not be made.
  bool createControls();
  void paintLabels(HWND hwnd);
  void finish(HWND hwnd, int result);
  // OK: the sizes taken, unless a field refused its text as OK was pressed.
  void confirm(HWND hwnd);
};
