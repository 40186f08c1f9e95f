// A numeric field: label, edit box and arrows over an arbitrary-precision value held within bounds.
#pragma once

#include <memory>
#include <string>

#include "StaticControl.h"
#include "TextBox.h"
#include "UpDownCtrl.h"
#include "WindowObject.h"
#include "gmpp.h"

class Spin : public WindowObject {
 public:
  enum SPINMODE { ADD = 0, MULTIPLY = 1 };
  enum CMD { UPDOWN = 769, TEXTBOX = 770 };

  Spin(std::string title, const std::string& className, bool mpfText);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int setBounds(int x, int y, int width, int height) override;

  virtual int setRange(double value, double minimum, double maximum, double step, SPINMODE mode);
  virtual int setRangeText(const std::string& value, const std::string& minimum, const std::string& maximum,
                           const std::string& step, SPINMODE mode);
  virtual int setValueDouble(double v);
  virtual int setValue(gmpp::mpfRef v);
  virtual long double getValueReal();
  virtual gmpp::mpfRef getValue();
  virtual int setFormat(const std::string& format);
  // A field of whole numbers rounds a typed number to the nearest one (halves away from zero), so that what it
  // shows is what it gives; its format should show no fraction.
  void setWholeNumbers(bool whole) { wholeNumbers = whole; }
  virtual int setTextFont(HFONT font);
  virtual int setLabel(const std::string& text, int width);
  virtual int setLabelFont(HFONT font);

  // The number a typed text means, or null when it means none. Taken: plain decimal text with an optional
  // sign, point and exponent (its sign optional too), with blanks around it. An exponent too large for the
  // numbers gives the largest or smallest magnitude they take, which every field's bounds then hold.
  static gmpp::mpfRef readNumber(const std::string& text);
  // The value as the edit box shows it.
  std::string shownText(const gmpp::mpf& v) const;
  // How many typed texts the field has refused so far.
  unsigned refusals() const { return refusedTexts; }

 protected:
  std::shared_ptr<UpDownCtrl> upDown;
  std::shared_ptr<TextBox> textBox;
  std::string format;
  gmpp::mpfRef value;
  gmpp::mpfRef maxValue;
  gmpp::mpfRef minValue;
  gmpp::mpfRef step;
  SPINMODE stepMode = ADD;
  int upDownWidth = 12;
  bool mpfText;
  bool wholeNumbers = false;
  std::shared_ptr<StaticControl> label;
  std::string labelText;
  int labelWidth = 0;
  unsigned refusedTexts = 0;

 private:
  int setNumbers(gmpp::mpfRef v, gmpp::mpfRef minimum, gmpp::mpfRef maximum, gmpp::mpfRef stepValue,
                 SPINMODE mode);
  gmpp::mpfRef clamp(gmpp::mpfRef v) const;
  void commit();
  void acceptTypedText();
  void arrowStep(unsigned position);
};
