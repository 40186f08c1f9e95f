// The numeric field: its label, edit box and arrows, the typed text read as a number, each step's bounds.
#include "Spin.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "AppWindows.h"

using gmpp::mpf;
using gmpp::mpfRef;

namespace {
constexpr unsigned RESTING_POSITION = 50;

mpfRef number(const std::string& text) { return std::make_shared<mpf>(text); }
mpfRef number(double d) { return std::make_shared<mpf>(d); }

// A typed number whose magnitude lies beyond ten to this power (or below its reciprocal) is taken as that
// bound: far outside every field's range and, when tiny, nothing a field tells from 0; yet the numbers hold
// it on every target (GMP's exponent has 32 bits on Windows).
constexpr std::int64_t EXTREME_EXPONENT = 100'000'000;
// Typed exponent digits stop counting here, well past EXTREME_EXPONENT and far from overflow.
constexpr std::int64_t EXPONENT_CEILING = 1'000'000'000'000'000;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The nearest whole number; halves go away from zero.
mpfRef roundedToWhole(const mpf& v) {
  const mpfRef whole = (*v.abs() + mpf(0.5))->floor();
  return v.compare(mpf(0)) < 0 ? whole->neg() : whole;
}

// printf with a format from the program's own code, one directive.
template <typename Arg>
std::string formatted(const std::string& format, Arg arg) {
  const int n = std::snprintf(nullptr, 0, format.c_str(), arg);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), format.c_str(), arg);
  out.resize(static_cast<std::size_t>(n));
  return out;
}
}  // namespace

Spin::Spin(std::string title, const std::string& className, bool mpfText)
    : WindowObject(std::move(title)),
      format(mpfText ? "%s" : "%f"),
      value(number("0.0")),
      maxValue(number("-1.0")),
      minValue(number("1.0")),
      step(number("1.0")),
      mpfText(mpfText) {
  describeWindowClass(wc, nullptr, nullptr);
  setClassName(className);
  registerClass();  // a spin box of this class made earlier registered it already
}

int Spin::setBounds(int x, int y, int width, int height) {
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
  return 0;
}

int Spin::setRange(double v, double minimum, double maximum, double stepValue, SPINMODE mode) {
  return setNumbers(number(v), number(minimum), number(maximum), number(stepValue), mode);
}

int Spin::setRangeText(const std::string& v, const std::string& minimum, const std::string& maximum,
                       const std::string& stepValue, SPINMODE mode) {
  return setNumbers(number(v), number(minimum), number(maximum), number(stepValue), mode);
}

int Spin::setNumbers(mpfRef v, mpfRef minimum, mpfRef maximum, mpfRef stepValue, SPINMODE mode) {
  value = std::move(v);
  minValue = std::move(minimum);
  maxValue = std::move(maximum);
  step = std::move(stepValue);
  stepMode = mode;
  return 0;
}

int Spin::setValueDouble(double v) { return setValue(number(v)); }

int Spin::setValue(mpfRef v) {
  value = clamp(std::move(v));
  if (textBox && textBox->getHwnd()) textBox->setText(shownText(*value));
  return 0;
}

long double Spin::getValueReal() { return value->toExtended(); }

mpfRef Spin::getValue() { return value; }

int Spin::setFormat(const std::string& f) {
  format = f;
  return 0;
}

int Spin::setTextFont(HFONT font) {
  if (!getHwnd()) return -1;
  return textBox->setFont(font);
}

int Spin::setLabel(const std::string& text, int w) {
  labelText = text;
  if (w >= 0) labelWidth = w;
  return 0;
}

int Spin::setLabelFont(HFONT font) {
  if (!getHwnd()) return -1;
  return label->setFont(font);
}

std::string Spin::shownText(const mpf& v) const {
  if (mpfText) return formatted(format, v.toString().c_str());
  // The number's own reading, not strtod's, which takes the point of the C locale in effect.
  return formatted(format, static_cast<double>(v.toExtended()));
}

mpfRef Spin::clamp(mpfRef v) const {
  if (minValue->compare(*maxValue) > 0) return v;
  if (v->compare(*minValue) < 0) return minValue;
  if (v->compare(*maxValue) > 0) return maxValue;
  return v;
}

void Spin::commit() {
  value = clamp(value);
  textBox->setText(shownText(*value));
  sendToParent(WM_COMMAND, getId(), 0);
}

mpfRef Spin::readNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  const bool negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;

  std::string digits;  // of the significand, without the point
  std::int64_t fractionDigits = 0;
  bool point = false;
  for (; i < n && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      digits += text[i];
      if (point) ++fractionDigits;
    }
  }
  if (digits.empty()) return nullptr;

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i;
    for (; i < n && isDigit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), EXPONENT_CEILING);  // saturates, never overflows
    if (i == first) return nullptr;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return nullptr;

  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return number(0.0);
  digits.erase(0, lead);
  // The value is 0.<digits> times ten to this power.
  const std::int64_t scale = exponent - fractionDigits + static_cast<std::int64_t>(digits.size());
  const std::string sign = negative ? "-" : "";
  if (scale > EXTREME_EXPONENT) return number(sign + "1e" + std::to_string(EXTREME_EXPONENT));
  if (scale < -EXTREME_EXPONENT) return number(sign + "1e-" + std::to_string(EXTREME_EXPONENT));
  return number(sign + "0." + digits + "e" + std::to_string(scale));
}

void Spin::acceptTypedText() {
  mpfRef typed = readNumber(textBox->getText());
  if (!typed) {
    // Nothing changed, so nothing is reported; the field shows the value in effect again.
    textBox->setText(shownText(*value));
    MessageBeep(MB_OK);
    ++refusedTexts;
    return;
  }
  value = wholeNumbers ? roundedToWhole(*typed) : std::move(typed);
  commit();
}

void Spin::arrowStep(unsigned position) {
  upDown->setPos(RESTING_POSITION, true);
  if (position == RESTING_POSITION) return;  // the release report of the arrows
  const bool up = position < RESTING_POSITION;
  mpfRef change;
  if (stepMode == ADD)
    change = up ? step->mulSi(static_cast<int>(RESTING_POSITION - position))
                : step->neg()->mulSi(static_cast<int>(position - RESTING_POSITION));
  else
    change = up ? step : step->uiDiv(1);
  // Moving the focus in and out commits a value still being typed before the step applies to it.
  SetFocus(nullptr);
  SetFocus(textBox->getHwnd());
  value = stepMode == ADD ? *value + *change : *value * *change;
  commit();
}

LRESULT Spin::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      upDown = std::make_shared<UpDownCtrl>("updowncontrol");
      upDown->setBounds(width - upDownWidth, y, upDownWidth, height);
      if (addChild(upDown, UPDOWN, false, false) != 0) return -1;
      upDown->setRange(0, 100, true);
      upDown->setPos(RESTING_POSITION, true);

      textBox = std::make_shared<TextBox>(shownText(*value));
      textBox->addExStyle(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
      textBox->addStyle(WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | (style & WS_TABSTOP));
      textBox->setBounds(x + labelWidth, y, width - upDownWidth - labelWidth, height);
      if (addChild(textBox, TEXTBOX, false, false) != 0) return -1;

      label = std::make_shared<StaticControl>(labelText);
      label->addStyle(SS_RIGHT | SS_CENTERIMAGE);
      label->setBounds(x, y, labelWidth, height);
      return addChild(label, 0, false, false) == 0 ? 0 : -1;
    }
    case WM_SIZE:
      if (upDown && textBox && label) {
        MoveWindow(upDown->getHwnd(), width - upDownWidth, 0, upDownWidth, height, TRUE);
        MoveWindow(textBox->getHwnd(), labelWidth, 0, width - upDownWidth - labelWidth, height, TRUE);
        MoveWindow(label->getHwnd(), 0, 0, labelWidth, height, TRUE);
      }
      return 0;
    case WM_SETFOCUS:
      if (!textBox) return 0;
      SetFocus(textBox->getHwnd());
      sendMessageTo(textBox->getHwnd(), EM_SETSEL, 0, 0xFFFF);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == TEXTBOX && HIWORD(wParam) == EN_KILLFOCUS) acceptTypedText();
      return 0;
    case WM_VSCROLL:
      arrowStep(HIWORD(wParam));
      return 0;
    case WM_DESTROY:
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
