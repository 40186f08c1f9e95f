// The spin box's reading of typed text. It takes exactly the plain decimal texts that the C library reads
// (no infinity, NaN or hexadecimal), with blanks around them; case does not matter; a plain text gives
// the number GMP reads from it; and the text of a value it gives reads back to the same text.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "Spin.h"

namespace {

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const std::string& text) {
  std::size_t i = 0, n = text.size();
  while (i < n && blank(text[i])) ++i;
  while (n > i && blank(text[n - 1])) --n;
  return text.substr(i, n - i);
}

// Whether the C library reads all of the text as a decimal number.
bool decimalByTheCLibrary(const std::string& t) {
  if (t.empty() || t.find_first_of("xXiInN") != std::string::npos) return false;
  char* end = nullptr;
  std::strtold(t.c_str(), &end);
  return end == t.c_str() + t.size();
}

bool sameNumber(const gmpp::mpfRef& a, const gmpp::mpfRef& b) { return a && b && a->compare(*b) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gmpp::precisionBits = 768;
  const std::string typed(reinterpret_cast<const char*>(data), size);
  std::string upper = typed;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  const gmpp::mpfRef value = Spin::readNumber(typed);
  const std::string t = trimmed(typed);
  fuzz::require((value != nullptr) == decimalByTheCLibrary(t), "taken exactly when it is a plain decimal");
  if (!value) {
    fuzz::require(!Spin::readNumber(upper), "case does not matter");
    return 0;
  }
  fuzz::require(sameNumber(Spin::readNumber(upper), value), "case does not matter");
  // Clicking into a field and out again reads its text once more: the field must show the same.
  const gmpp::mpfRef again = Spin::readNumber(value->toString());
  fuzz::require(again && again->toString() == value->toString(), "the text of a value reads back to that text");

  // GMP reads a plain text without plus signs; compared where its exponent is small.
  const std::size_t e = t.find_first_of("eE");
  if (t.size() <= 64 && (e == std::string::npos || t.size() - e <= 7)) {
    std::string plain = t;
    plain.erase(std::remove(plain.begin(), plain.end(), '+'), plain.end());
    fuzz::require(value->compare(gmpp::mpf(plain)) == 0, "a plain text gives the number GMP reads");
  }
  return 0;
}
