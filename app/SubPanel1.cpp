// The control strip laid out, its fields read into the engine, and "ReCalc" timed.
#include "SubPanel1.h"

#include <mmsystem.h>

#include <cstdio>

#include "AppWindows.h"
#include "FontMan.h"
#include "MsgBox.h"

namespace {
// Cuts toward zero, so 12.9 gives 12 and -0.5 gives 0. The whole-number fields round typed text
// already, so their values reach here whole.
int truncated(long double v) { return static_cast<int>(v); }
}  // namespace

SubPanel1::SubPanel1(std::string title, const std::string& className) : WindowObject(std::move(title)) {
  describeWindowClass(wc, nullptr, buttonFaceBrush());
  setClassName(className);
  registerClass();
}

int SubPanel1::setViewPanel(std::shared_ptr<SubPanel2> panel) {
  viewPanel = std::move(panel);
  return 0;
}

int SubPanel1::setEngine(std::shared_ptr<Mandelbrot> e, std::shared_ptr<Coloring> c) {
  engine = std::move(e);
  coloring = std::move(c);
  return 0;
}

// Unsigned subtraction keeps the duration right across a wrap: t0 = 4294967000 and t1 = 704 give
// ms = 1000, shown as "ElapsTime : 1.000 sec". The remainder is below 1000, so "%03u" always
// writes three digits and fits the four-byte buffer with its NUL; 1234 ms gives "1.234".
std::string SubPanel1::elapsedText(DWORD t0, DWORD t1) {
  const DWORD ms = t1 - t0;  // unsigned: a wrap of the clock between the readings still gives the duration
  char millis[4];
  std::snprintf(millis, sizeof millis, "%03u", static_cast<unsigned>(ms % 1000));
  return "ElapsTime : " + std::to_string(ms / 1000) + "." + millis + " sec";
}

// The order matters. WM_CREATE builds the edit box from the field's value and the label from its
// text and width, so the range and label are set before addChild. The fonts are set after it,
// because setTextFont and setLabelFont return -1 while the field has no window.
std::shared_ptr<Spin> SubPanel1::addSpin(const SpinPlace& place, const std::function<void(Spin&)>& setRange) {
  auto spin = std::make_shared<Spin>(place.name, place.name, place.mpfText);
  spin->setStyle(CHILD_STYLE);
  spin->setBounds(place.x, place.y, place.width, place.height);
  if (!place.mpfText) {
    spin->setFormat("%.0f");
    spin->setWholeNumbers(true);
  }
  setRange(*spin);
  spin->setLabel(place.label, place.labelWidth);
  if (addChild(spin, place.id, place.fitWidth, false) != 0) return nullptr;
  spin->setTextFont(fonts[place.textFont].get());
  spin->setLabelFont(fonts[LABEL_FONT].get());
  return spin;
}

// Slot i gets a font of 10 + 2i points, so the four slots get 10, 12, 14 and 16.
bool SubPanel1::createControls() {
  for (std::size_t i = 0; i < fonts.size(); ++i)
    fonts[i].reset(FontMan(10 + 2 * static_cast<int>(i), FIXED_PITCH).create());

  // The engine's current value goes in as text, read back through setRangeText, so the field
  // starts at it with all its digits.
  auto text = [](const gmpp::mpfRef& v, const char* minimum, const char* maximum, const char* stepValue,
                 Spin::SPINMODE mode) {
    return [=](Spin& spin) { spin.setRangeText(v->toString(), minimum, maximum, stepValue, mode); };
  };
  auto whole = [](int v, int minimum, int maximum, int stepValue) {
    return [=](Spin& spin) { spin.setRange(v, minimum, maximum, stepValue, Spin::ADD); };
  };
  // The processor field's maximum is the machine's total, and it starts there.
  const int cpus = engine->getTotalCpus();
  // Zoom multiplies by 1.2 on the up arrow, within 0.1 to 1e200. The centre fields add 1e-8 per
  // arrow step within -5 to 5.
  spinZoom = addSpin({.name = "SpinZoom", .id = ZOOM, .x = 0, .y = 20, .width = 300, .label = "Zoom:",
                      .labelWidth = 44, .mpfText = true, .fitWidth = true, .textFont = VIEW_FONT},
                     text(engine->zoom, "0.1", "1.e200", "1.2", Spin::MULTIPLY));
  spinOX = addSpin({.name = "SpinOX", .id = OX, .x = 0, .y = 40, .width = 300, .label = "OX:",
                    .labelWidth = 44, .mpfText = true, .fitWidth = true, .textFont = VIEW_FONT},
                   text(engine->centerX, "-5.0", "5.0", "0.00000001", Spin::ADD));
  spinOY = addSpin({.name = "SpinOY", .id = OY, .x = 0, .y = 60, .width = 300, .label = "OY:",
                    .labelWidth = 44, .mpfText = true, .fitWidth = true, .textFont = VIEW_FONT},
                   text(engine->centerY, "-5.0", "5.0", "0.00000001", Spin::ADD));
  spinMaxCnt = addSpin({.name = "SpinMaxCnt", .id = MAXCOUNT, .x = 180, .y = 80, .width = 140,
                        .label = "MAXcount:", .labelWidth = 80},
                       whole(engine->getCanvas().maxCount, 100, 100000, 100));
  spinColStep = addSpin({.name = "SpinColStep", .id = COLORSTEP, .x = 340, .y = 80, .width = 140,
                         .label = "ColorStep:", .labelWidth = 80},
                        whole(coloring->getStep(), 1, 1500, 1));
  // 1536 phases make the whole hue wheel, so 1535 is the last distinct one.
  spinColPhase = addSpin({.name = "SpinColPhase", .id = COLORPHASE, .x = 485, .y = 80, .width = 140,
                          .label = "ColorPhase:", .labelWidth = 88},
                         whole(coloring->getPhase(), 0, 1535, 1));
  spinCPUs = addSpin({.name = "SpinCPUs", .id = CPUS, .x = 80, .y = 80, .width = 100, .label = "CPUs:",
                      .labelWidth = 40},
                     whole(cpus, 1, cpus, 1));
  // One missing field fails the whole strip: WM_CREATE then returns -1.
  if (!spinZoom || !spinOX || !spinOY || !spinMaxCnt || !spinColStep || !spinColPhase || !spinCPUs) return false;

  useMpfr = std::make_shared<CheckBox>("Use MPFR");
  useMpfr->setBounds(0, 80, 70, 20);
  useMpfr->addStyle(BS_AUTOCHECKBOX);
  if (addChild(useMpfr, USEMPFR, false, false) != 0) return false;
  useMpfr->setFont(fonts[FIELD_FONT].get());
  // Unchecked at the start, so ReCalc takes the double path until the box is checked.
  useMpfr->setCheck(BST_UNCHECKED);

  recalcButton = std::make_shared<PushButton>("ReCalc");
  recalcButton->setBounds(0, 100, 100, 40);
  if (addChild(recalcButton, RECALC, true, false) != 0) return false;
  recalcButton->setFont(fonts[BUTTON_FONT].get());
  return true;
}

// Only the colouring is redone: the escape counts already in the canvas are repainted with the new
// step and phase, and ReCalc alone recomputes them.
void SubPanel1::recolour() {
  Ccanvas& canvas = engine->getCanvas();
  coloring->setStep(truncated(spinColStep->getValueReal()));
  coloring->setPhase(truncated(spinColPhase->getValueReal()));
  coloring->paint(canvas);
  const std::shared_ptr<GraphicFrame>& frame = viewPanel->graphicFrame;
  frame->setPixels(coloring->getPixels());  // skips the copy when the window has no bitmap
  frame->refresh();
}

// t0 and t1 bracket only the computation. Colouring and the message box fall outside the reported
// time.
void SubPanel1::recalc() {
  const DWORD t0 = timeGetTime();
  const std::shared_ptr<GraphicFrame>& frame = viewPanel->graphicFrame;
  // Checked, the fields' arbitrary-precision values go to the engine whole. Unchecked, they pass
  // through long double to double, so digits beyond a double's are lost. The frame then gets the
  // engine's own centre and zoom, as rounded.
  if (useMpfr->getCheck() == BST_CHECKED) {
    engine->setZoom(spinZoom->getValue());
    engine->setCenter(spinOX->getValue(), spinOY->getValue());
    frame->setView(engine->centerX, engine->centerY, engine->zoom);
    engine->setMaxCount(truncated(spinMaxCnt->getValueReal()));
    engine->calcMpfr();
  } else {
    engine->setZoomDouble(static_cast<double>(spinZoom->getValueReal()));
    const double cx = static_cast<double>(spinOX->getValueReal());
    const double cy = static_cast<double>(spinOY->getValueReal());
    engine->setCenterDouble(cx, cy);
    engine->setMaxCount(truncated(spinMaxCnt->getValueReal()));
    frame->setView(engine->centerX, engine->centerY, engine->zoom);
    engine->calcReal();
  }
  const DWORD t1 = timeGetTime();
  recolour();
  // Shown after recolour, so the new picture is already refreshed behind the box.
  MsgBox(nullptr, elapsedText(t0, t1), "Elaps Time", MB_OK).show();
}

void SubPanel1::command(UINT id) {
  switch (id) {
    case COLORSTEP:
    case COLORPHASE:
      recolour();
      break;
    case CPUS:
      // Applied as soon as the field commits, unlike the view fields, which wait for ReCalc.
      engine->setCpus(truncated(spinCPUs->getValueReal()));
      break;
    case RECALC:
      recalc();
      break;
    case POINT_PICKED: {
      const std::shared_ptr<GraphicFrame>& frame = viewPanel->graphicFrame;
      // A null clickedX means no point has been picked yet. setValue clamps the point to the
      // fields' -5 to 5 range but computes nothing; ReCalc must follow.
      if (!frame->clickedX) break;
      spinOX->setValue(frame->clickedX);
      spinOY->setValue(frame->clickedY);
      break;
    }
    default:  // zoom, centre, count and the check box are read only by ReCalc
      break;
  }
}

LRESULT SubPanel1::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return createControls() ? 0 : -1;
    case WM_DESTROY:
      destroying = true;
      for (GdiObject<HFONT>& font : fonts) font.reset();
      return 0;
    case WM_PAINT:
      paintNothing(hwnd);
      return 0;
    case WM_COMMAND:
      // destroying is checked so that a commit arriving during teardown does nothing.
      if (!destroying) command(LOWORD(wParam));
      return 0;
    default:
      if (isIgnoredPanelMessage(message)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
