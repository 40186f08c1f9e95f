// The upper half of a product of two twelve-limb significands, from the partial products in its top
// columns only: a rounding to 705..768 bits needs no more, except close to a rounding boundary, where the
// caller forms the full product. About 60% of the multiplies of the full product, and none of GMP's
// per-size dispatch.
#pragma once

#include <gmp.h>

namespace ShortProduct {

// Built for x86-64 with GCC-style assembly (mulx, adcx, adox); `available` also asks the CPU.
#if defined(__GNUC__) && defined(__x86_64__) && GMP_LIMB_BITS == 64
#define QV_SHORT_PRODUCT 1
#else
#define QV_SHORT_PRODUCT 0
#endif
inline constexpr bool built = QV_SHORT_PRODUCT;
bool available();

inline constexpr int limbs = 12;
// r[10..24) = the columns 10 and up of a * b (of a * a), each limb the exact sum of the partial products
// in those columns with its carries; r below 10 is untouched. Read from limb 11 up, it is below the exact
// product's limbs from 11 up by less than `slack` units of limb 11.
void multiply(mp_limb_t* r, const mp_limb_t* a, const mp_limb_t* b);
void square(mp_limb_t* r, const mp_limb_t* a);
inline constexpr mp_limb_t slack = 12;

// Whether rounding r's value at bit `roundBit` (the bit just below the kept ones: 766 to 830 for 705 to
// 768 kept bits) is decided without the dropped columns: the bits from there down to limb 11 are not
// within `slack` below an exact half. Inline: the kernel asks after every product.
#if QV_SHORT_PRODUCT
inline bool decides(const mp_limb_t* r, int roundBit) {
  // The bits 704..roundBit, against 2^k with the round bit k above limb 11's lowest.
  const int k = roundBit - 704;
  const unsigned __int128 bits =
      (static_cast<unsigned __int128>(r[12]) << 64 | r[11]) & ((static_cast<unsigned __int128>(1) << (k + 1)) - 1);
  // The true bits lie in [bits, bits + slack): undecided when that can reach the half from below or sit
  // on it.
  return (static_cast<unsigned __int128>(1) << k) - bits >= slack;
}
#else
bool decides(const mp_limb_t* r, int roundBit);
#endif

}  // namespace ShortProduct
