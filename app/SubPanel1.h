// The control strip: the view, count, colour and processor fields, "Use MPFR" and "ReCalc".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Coloring.h"
#include "CheckBox.h"
#include "GdiObject.h"
#include "PushButton.h"
#include "Mandelbrot.h"
#include "Spin.h"
#include "SubPanel2.h"
#include "WindowObject.h"

class SubPanel1 : public WindowObject {
 public:
  enum CMD { ZOOM = 258, OX, OY, MAXCOUNT, COLORSTEP, COLORPHASE, USEMPFR, CPUS, RECALC };

  SubPanel1(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual int setViewPanel(std::shared_ptr<SubPanel2> panel);
  // Before the window is created: WM_CREATE reads both.
  virtual int setEngine(std::shared_ptr<Mandelbrot> engine, std::shared_ptr<Coloring> coloring);

  // "ElapsTime : s.mmm sec" for two clock readings, across a wrap of the 32-bit clock.
  static std::string elapsedText(DWORD t0, DWORD t1);

 protected:
  std::shared_ptr<Spin> spinZoom;
  std::shared_ptr<Spin> spinOX;
  std::shared_ptr<Spin> spinOY;
  std::shared_ptr<Spin> spinMaxCnt;
  std::shared_ptr<Spin> spinColStep;
  std::shared_ptr<Spin> spinColPhase;
  std::shared_ptr<Spin> spinCPUs;
  std::shared_ptr<CheckBox> useMpfr;
  std::shared_ptr<PushButton> recalcButton;
  std::shared_ptr<SubPanel2> viewPanel;
  // The strip's fonts, 10 to 16 points, one per use.
  enum FontSlot : std::size_t { VIEW_FONT, FIELD_FONT, LABEL_FONT, BUTTON_FONT, FONT_SLOTS };
  std::array<GdiObject<HFONT>, FONT_SLOTS> fonts;
  std::shared_ptr<Mandelbrot> engine;
  std::shared_ptr<Coloring> coloring;

 private:
  struct SpinPlace {
    const char* name;
    CMD id;
    int x, y, width, height = 20;
    const char* label;
    int labelWidth;
    bool mpfText = false;   // the value's digits as the number's own text, not "%.0f"
    bool fitWidth = false;  // stretched to the strip's width
    FontSlot textFont = FIELD_FONT;
  };
  // Null when its window cannot be made.
  std::shared_ptr<Spin> addSpin(const SpinPlace& place, const std::function<void(Spin&)>& setRange);
  // False when a control's window cannot be made.
  bool createControls();
  void command(UINT id);
  void recolour();
  void recalc();

  // Set once the window is being destroyed: a spin box's late commit must not reach the picture.
  bool destroying = false;
};
