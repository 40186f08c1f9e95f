// The escape rule's one number, and the bounds the kernels test against, each derived from it.
#pragma once

#include <bit>
#include <cstdint>

namespace EscapeRadius {

// An orbit escapes once |z| exceeds this.
inline constexpr double modulus = 1e6;
inline constexpr long double squared = static_cast<long double>(modulus) * modulus;

// The rounded x'^2 + y'^2 is within a few ulp of |z|^2 and hypotl within one ulp of |z|, so outside this
// band around the squared radius the squares decide as hypotl would; only inside it is hypotl asked.
inline constexpr long double bandLow = squared * (1.0L - 0x1p-40L);
inline constexpr long double bandHigh = squared * (1.0L + 0x1p-40L);

// The largest float below x and the smallest above it, for x > 0.
constexpr float floatBelow(long double x) {
  const float f = static_cast<float>(x);
  return f < x ? f : std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) - 1);
}
constexpr float floatAbove(long double x) {
  const float f = static_cast<float>(x);
  return f > x ? f : std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) + 1);
}

// The float bounds of the x87 lanes' quick test: when both squares lie below quickSquare their sum lies
// below the band; a sum rounded to a float below sumLow lies below the band, one above sumHigh above it.
// Rounding is monotonic, so a float below a float bound means a value below it.
inline constexpr float quickSquare = floatBelow(bandLow / 2);
inline constexpr float sumLow = floatBelow(bandLow);
inline constexpr float sumHigh = floatAbove(bandHigh);

}  // namespace EscapeRadius

static_assert(EscapeRadius::modulus * EscapeRadius::modulus == EscapeRadius::squared,
              "the band lies around the exact square of the radius");
static_assert(EscapeRadius::bandLow < EscapeRadius::squared && EscapeRadius::squared < EscapeRadius::bandHigh);
static_assert(2 * static_cast<long double>(EscapeRadius::quickSquare) <= EscapeRadius::sumLow &&
              EscapeRadius::sumLow < EscapeRadius::bandLow && EscapeRadius::bandHigh < EscapeRadius::sumHigh);
