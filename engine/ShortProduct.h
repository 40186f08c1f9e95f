// The upper half of a product of two twelve-limb significands, from the partial products in its top
// columns only: a rounding to 705..768 bits needs no more, except close to a rounding boundary, where the
// caller forms the full product. About 60% of the multiplies of the full product, and none of GMP's
// per-size dispatch.
#pragma once

#include <gmp.h>

namespace ShortProduct {

// Built for x86-64 with GCC-style assembly (mulx, adcx, adox); `available` also asks the CPU.
#if defined(__GNUC__) && defined(__x86_64__) && GMP_LIMB_BITS == 64
inline constexpr bool built = true;
#else
inline constexpr bool built = false;
#endif
bool available();

inline constexpr int limbs = 12;
// r[10..24) = the columns 10 and up of a * b (of a * a), each limb the exact sum of the partial products
// in those columns with its carries; r below 10 is untouched. Read from limb 11 up, it is below the exact
// product's limbs 11..24 by less than `slack` units of limb 11.
void multiply(mp_limb_t* r, const mp_limb_t* a, const mp_limb_t* b);
void square(mp_limb_t* r, const mp_limb_t* a);
inline constexpr mp_limb_t slack = 12;

// Whether rounding r's value at bit `roundBit` (the bit just below the kept ones, between 708 and 830) is
// decided without the dropped columns: the bits from there down to limb 11 are not within `slack` below
// an exact half.
bool decides(const mp_limb_t* r, int roundBit);

}  // namespace ShortProduct
