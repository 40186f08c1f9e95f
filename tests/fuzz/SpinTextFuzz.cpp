// The spin box's rule for typed text, and the conversion of what it accepts: the rule folds case, and
// the text of the value it gives is itself accepted.
#include <algorithm>
#include <cctype>
#include <string>

#include "FuzzInput.h"
#include "Spin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gmpp::precisionBits = 768;
  const std::string typed(reinterpret_cast<const char*>(data), size);
  std::string upper = typed;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const bool accepted = Spin::isNumberText(typed);
  fuzz::require(Spin::isNumberText(upper) == accepted, "the rule folds case");
  if (!accepted) return 0;
  const gmpp::mpf value(typed);
  fuzz::require(Spin::isNumberText(value.toString()), "the text of a typed value is accepted again");
  return 0;
}
