// The number text constructor and the text of the number: the first byte picks the precision, the
// rest is the text. The text of a number is a decimal literal that reads back to the same number.
#include <cctype>
#include <string>

#include "FuzzInput.h"
#include "gmpp.h"

namespace {

bool wellFormed(const std::string& t) {
  auto digit = [&](std::size_t k) { return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])); };
  std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  if (!digit(i++) || i >= t.size() || t[i++] != '.') return false;
  while (digit(i)) ++i;
  if (i >= t.size() || t[i++] != 'e' || i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
  return digit(++i) && t.find_first_not_of("0123456789", i) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int precisions[] = {-1, 1, 53, 64, 768, 769, 1000, 4096};
  gmpp::precisionBits = precisions[data[0] % (sizeof precisions / sizeof *precisions)];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const gmpp::mpf number(text);
  const std::string shown = number.toString();
  fuzz::require(wellFormed(shown), "the text of a number is d.ddde+N or -d.ddde-N");
  const gmpp::mpf again(shown);
  fuzz::require(again.toString() == shown, "the text of a number reads back to the same text");
  fuzz::require((number.value()._mp_size == 0) == (shown == "0.e-1"), "only zero has the text 0.e-1");
  return 0;
}
