// The shared GMP numbers: construction from text and doubles, arithmetic, text out.
#include "gmpp.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace gmpp {

int precisionBits = -1;

namespace {

constexpr double bitsPerDigit = 3.321928094887362;

// The largest decimal exponent a text may give a number. GMP keeps the exponent of its result and of
// its intermediate powers of ten in mp_exp_t and ends the process (or crashes) when they overflow,
// which it does from about 0.6 of the type's range on; a quarter leaves a wide margin.
constexpr std::int64_t maxDecimalExponent = std::numeric_limits<mp_exp_t>::max() / 4;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Whether the exponent of a text that mpf_set_str may read stays within maxDecimalExponent: both the
// exponent as written and that of the first significant digit. This scans as GMP does, skipping blanks
// among the digits; where GMP would reject the text anyway the answer does not matter.
bool exponentFits(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = std::strlen(text.c_str());  // GMP reads up to the first NUL
  while (i < n && isSpace(text[i])) ++i;
  if (i < n && text[i] == '-') ++i;
  std::int64_t integerDigits = 0, leadingFractionZeros = 0;
  bool point = false, significant = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!point) {
        if (significant || c != '0') ++integerDigits;
        if (c != '0') significant = true;
      } else if (!significant) {
        ++leadingFractionZeros;
        if (c != '0') significant = true;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (!isSpace(c)) {
      break;
    }
  }
  if (i >= n || (text[i] != 'e' && text[i] != 'E' && text[i] != '@')) return true;
  // Decimal exponent of the first significant digit, relative to the written exponent.
  const std::int64_t lead = integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros;
  ++i;
  while (i < n && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t exponent = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (exponent > (maxDecimalExponent - (c - '0')) / 10) return false;
      exponent = exponent * 10 + (c - '0');
    } else if (!isSpace(c)) {
      break;
    }
  }
  if (negative) exponent = -exponent;
  if (!significant) return true;  // zero, whatever its exponent
  const std::int64_t first = exponent + lead;
  return first >= -maxDecimalExponent && first <= maxDecimalExponent;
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
  if (!exponentFits(text)) return;
  // A rejected text leaves the 0 of init(); GMP may have written part of it, so set 0 again.
  if (mpf_set_str(&gmpValue, text.c_str(), 10) != 0) mpf_set_ui(&gmpValue, 0);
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

long double mpf::toExtended() const { return std::strtold(toString().c_str(), nullptr); }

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
