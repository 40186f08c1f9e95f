// The shared GMP numbers: construction from text and doubles, arithmetic, text out.
#include "gmpp.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace gmpp {

int precisionBits = -1;

namespace {

constexpr double bitsPerDigit = 3.321928094887362;

// The largest decimal exponent a text may give a number. GMP keeps the exponent of its result and of
// its intermediate powers of ten in mp_exp_t and ends the process (or crashes) when they overflow,
// which it does from about 0.6 of the type's range on; a quarter leaves a wide margin.
constexpr std::int64_t maxDecimalExponent = std::numeric_limits<mp_exp_t>::max() / 4;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text for mpf_set_str, or none where GMP must not read it. GMP reads the decimal point of the C locale in
// effect (a comma in many), while a text's point is always "."; so the text goes without one, as its digits and
// an exponent, and a text GMP would take only for the locale's point (a comma where nothing else belongs) gets
// none. None too when an exponent leaves maxDecimalExponent: the exponent as written, or that of the first
// significant digit. This scans as GMP does, skipping blanks among the digits; a text GMP rejects for another
// reason is passed on for GMP to reject.
std::optional<std::string> gmpText(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = std::strlen(text.c_str());  // GMP reads up to the first NUL
  while (i < n && isSpace(text[i])) ++i;
  if (i < n && text[i] == '-') ++i;
  std::int64_t integerDigits = 0, leadingFractionZeros = 0, fractionDigits = 0;
  std::size_t point = std::string::npos;
  bool digits = false, significant = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (point == std::string::npos) {
        if (significant || c != '0') ++integerDigits;
      } else {
        ++fractionDigits;
        if (!significant) ++leadingFractionZeros;
      }
      if (c != '0') significant = true;
    } else if (c == '.' && point == std::string::npos) {
      point = i;
    } else if (!isSpace(c)) {
      break;
    }
  }
  const bool exponentGiven = i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == '@');
  if (i < n && !exponentGiven) return std::nullopt;
  const std::size_t significandEnd = i;
  std::int64_t exponent = 0;
  if (exponentGiven) {
    ++i;
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t first = i;
    for (; i < n; ++i) {
      const char c = text[i];
      if (c >= '0' && c <= '9') {
        if (exponent > (maxDecimalExponent - (c - '0')) / 10) return std::nullopt;
        exponent = exponent * 10 + (c - '0');
      } else if (!isSpace(c)) {
        break;
      }
    }
    if (i == first) return text;  // no exponent digits: GMP's to judge
    if (negative) exponent = -exponent;
  }
  if (significant) {
    // Decimal exponent of the first significant digit, relative to the written exponent.
    const std::int64_t lead = integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros;
    if (exponent + lead < -maxDecimalExponent || exponent + lead > maxDecimalExponent) return std::nullopt;
  }
  if (point == std::string::npos || !digits) return text;
  return text.substr(0, point) + text.substr(point + 1, significandEnd - point - 1) + "e" +
         std::to_string(exponent - fractionDigits) + text.substr(i);
}

}  // namespace

void mpf::init() {
  if (precisionBits != -1)
    mpf_init2(&gmpValue, static_cast<mp_bitcnt_t>(static_cast<unsigned int>(precisionBits)));
  else
    mpf_init(&gmpValue);
}

mpf::mpf() { init(); }
mpf::mpf(unsigned int u) { init(); mpf_set_ui(&gmpValue, u); }
mpf::mpf(int i) { init(); mpf_set_si(&gmpValue, i); }
mpf::mpf(double d) {
  init();
  // GMP stops the program on a NaN or an infinity; they read as 0, like the texts "nan" and "inf".
  if (std::isfinite(d)) mpf_set_d(&gmpValue, d);
}

mpf::mpf(const std::string& text) {
  init();
  // A text whose exponent GMP cannot hold counts as rejected: GMP would crash on it.
  const std::optional<std::string> readable = gmpText(text);
  if (!readable) return;
  // A rejected text leaves the 0 of init(); GMP may have written part of it, so set 0 again.
  if (mpf_set_str(&gmpValue, readable->c_str(), 10) != 0) mpf_set_ui(&gmpValue, 0);
}

mpf::~mpf() { mpf_clear(&gmpValue); }

template <typename Op>
mpfRef mpf::make(Op op) {
  auto result = std::make_shared<mpf>();
  op(&result->gmpValue);
  return result;
}

std::string mpf::toString() const {
  mp_exp_t exponent = 0;
  // GMP sizes the buffer itself, so no precision can make it write past the end.
  char* raw = mpf_get_str(nullptr, &exponent, 10, 0, &gmpValue);
  const std::string digits = *raw == '\0' ? std::string("0") : std::string(raw);
  void (*freeFunction)(void*, size_t) = nullptr;
  mp_get_memory_functions(nullptr, nullptr, &freeFunction);
  freeFunction(raw, std::strlen(raw) + 1);

  const std::size_t lead = digits[0] == '-' ? 2 : 1;
  const long n = static_cast<long>(exponent) - 1;
  std::string text;
  text.reserve(digits.size() + 24);
  text.append(digits, 0, lead).append(".").append(digits, lead).append(n < 0 ? "e" : "e+");
  return text.append(std::to_string(n));
}

long double mpf::toExtended() const {
  // Read without the point, which strtold takes only in the C locale's own form.
  return std::strtold(gmpText(toString()).value_or("0").c_str(), nullptr);
}

mpfRef mpf::neg() const {
  return make([this](mpf_ptr r) { mpf_neg(r, &gmpValue); });
}

mpfRef mpf::uiSub(unsigned int a) const {
  return make([&](mpf_ptr r) { mpf_ui_sub(r, a, &gmpValue); });
}

mpfRef mpf::mulUi(unsigned int a) const {
  return make([&](mpf_ptr r) { mpf_mul_ui(r, &gmpValue, a); });
}

mpfRef mpf::mulSi(int a) const {
  if (a >= 0) return mulUi(static_cast<unsigned int>(a));
  // The magnitude as unsigned, so the most negative int gives 2^31.
  return mulUi(0u - static_cast<unsigned int>(a))->neg();
}

mpfRef mpf::uiDiv(unsigned int a) const {
  return make([&](mpf_ptr r) { mpf_ui_div(r, a, &gmpValue); });
}

unsigned int mpf::getPrec() const { return static_cast<unsigned int>(mpf_get_prec(&gmpValue)); }

void mpf::setPrec(unsigned int bits) { mpf_set_prec(&gmpValue, bits); }

unsigned int mpf::getPrecDigits() const {
  return static_cast<unsigned int>(static_cast<double>(getPrec()) / bitsPerDigit + 0.9999999);
}

void mpf::setPrecDigits(unsigned int digits) {
  setPrec(static_cast<unsigned int>(static_cast<double>(digits) * bitsPerDigit));
}

int mpf::compare(const mpf& o) const { return mpf_cmp(&gmpValue, &o.gmpValue); }

mpfRef mpf::operator+(const mpf& o) const {
  return make([&](mpf_ptr r) { mpf_add(r, &gmpValue, &o.gmpValue); });
}
mpfRef mpf::operator-(const mpf& o) const {
  return make([&](mpf_ptr r) { mpf_sub(r, &gmpValue, &o.gmpValue); });
}
mpfRef mpf::operator*(const mpf& o) const {
  return make([&](mpf_ptr r) { mpf_mul(r, &gmpValue, &o.gmpValue); });
}
mpfRef mpf::operator/(const mpf& o) const {
  return make([&](mpf_ptr r) { mpf_div(r, &gmpValue, &o.gmpValue); });
}
mpfRef mpf::operator+(unsigned int n) const {
  return make([&](mpf_ptr r) { mpf_add_ui(r, &gmpValue, n); });
}
mpfRef mpf::operator-(unsigned int n) const {
  return make([&](mpf_ptr r) { mpf_sub_ui(r, &gmpValue, n); });
}
mpfRef mpf::operator/(unsigned int n) const {
  return make([&](mpf_ptr r) { mpf_div_ui(r, &gmpValue, n); });
}
mpfRef mpf::div2exp(unsigned int n) const {
  return make([&](mpf_ptr r) { mpf_div_2exp(r, &gmpValue, n); });
}
mpfRef mpf::mul2exp(unsigned int n) const {
  return make([&](mpf_ptr r) { mpf_mul_2exp(r, &gmpValue, n); });
}
mpfRef mpf::abs() const {
  return make([this](mpf_ptr r) { mpf_abs(r, &gmpValue); });
}
mpfRef mpf::ceil() const {
  return make([this](mpf_ptr r) { mpf_ceil(r, &gmpValue); });
}
mpfRef mpf::sqrt() const {
  return make([this](mpf_ptr r) { mpf_sqrt(r, &gmpValue); });
}
mpfRef mpf::floor() const {
  return make([this](mpf_ptr r) { mpf_floor(r, &gmpValue); });
}
mpfRef mpf::trunc() const {
  return make([this](mpf_ptr r) { mpf_trunc(r, &gmpValue); });
}

mpfRef abs(const mpf& x) { return x.abs(); }
mpfRef ceil(const mpf& x) { return x.ceil(); }
mpfRef sqrt(const mpf& x) { return x.sqrt(); }
mpfRef floor(const mpf& x) { return x.floor(); }
mpfRef trunc(const mpf& x) { return x.trunc(); }

mpfRef sqrtUi(unsigned int u) {
  return mpf::make([u](mpf_ptr r) { mpf_sqrt_ui(r, u); });
}

}  // namespace gmpp
