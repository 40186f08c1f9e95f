// The short products against GMP's full ones, and where their rounding is left to the full product.
#include <gtest/gtest.h>

#include <random>

#include "ShortProduct.h"

namespace {

using ShortProduct::limbs;
constexpr mp_limb_t ones = ~mp_limb_t(0);

TEST(ShortProductTest, TopLimbsWithinTheSlackBelowTheFullProduct) {
  if (!ShortProduct::available()) GTEST_SKIP() << "no short products on this CPU";
  std::mt19937_64 random(7);
  // Limb patterns where carries run far: all ones, zeros, lone top bits, random.
  const auto limb = [&] {
    switch (random() % 4) {
      case 0:
        return ones;
      case 1:
        return mp_limb_t(0);
      case 2:
        return mp_limb_t(1) << 63;
      default:
        return mp_limb_t(random());
    }
  };
  mp_limb_t worst = 0;
  for (int i = 0; i < 20000; ++i) {
    mp_limb_t a[limbs], b[limbs];
    for (int k = 0; k < limbs; ++k) {
      a[k] = limb();
      b[k] = limb();
    }
    a[limbs - 1] |= mp_limb_t(1) << 63;  // normalised significands
    b[limbs - 1] |= mp_limb_t(1) << 63;
    for (bool square : {false, true}) {
      mp_limb_t full[2 * limbs], top[2 * limbs];
      std::fill(std::begin(top), std::end(top), mp_limb_t(0x5a5a));
      if (square) {
        mpn_sqr(full, a, limbs);
        ShortProduct::square(top, a);
      } else {
        mpn_mul_n(full, a, b, limbs);
        ShortProduct::multiply(top, a, b);
      }
      for (int k = 0; k < 10; ++k) ASSERT_EQ(top[k], mp_limb_t(0x5a5a)) << "limb " << k << " written";
      mp_limb_t gap[limbs + 1];  // full - short from limb 11 up
      ASSERT_EQ(mpn_sub_n(gap, full + 11, top + 11, limbs + 1), mp_limb_t(0)) << "short product above the full";
      for (int k = 1; k <= limbs; ++k) ASSERT_EQ(gap[k], mp_limb_t(0)) << (square ? "square " : "product ") << i;
      ASSERT_LT(gap[0], ShortProduct::slack);
      worst = std::max(worst, gap[0]);
    }
  }
  EXPECT_GT(worst, mp_limb_t(1)) << "the patterns never left the top limbs short";
}

// The bits from limb 11 to the round bit, against 2^k: within the slack below the half, or on it, the
// dropped part can decide the rounding.
TEST(ShortProductTest, LeavesRoundingsWithinTheSlackOfAHalf) {
  struct Case {
    int roundBit;
    mp_limb_t low, high;  // limbs 11 and 12
    bool decided;
  };
  const mp_limb_t half63 = mp_limb_t(1) << 63, half62 = mp_limb_t(1) << 62;
  const Case cases[] = {
      {767, half63 - 12, 0, true},
      {767, half63 - 11, 0, false},
      {767, half63, 0, false},
      {767, half63 + 1, 0, true},
      {767, 0, ones, true},
      {767, ones, ones, true},
      {766, half62 - 11 + half63, 5, false},  // bits above the round bit do not count
      {766, half62 + half63, 0, false},
      {766, half62 + 1, 0, true},
      {766, half62 - 12, 0, true},
      {830, ones - 10, (mp_limb_t(1) << 62) - 1, false},
      {830, 0, mp_limb_t(1) << 62, false},
      {830, ones - 11, (mp_limb_t(1) << 62) - 1 + half63, true},
      {830, 1, mp_limb_t(1) << 62, true},
  };
  for (const Case& c : cases) {
    mp_limb_t r[2 * limbs] = {};
    r[11] = c.low;
    r[12] = c.high;
    EXPECT_EQ(ShortProduct::decides(r, c.roundBit), c.decided) << c.roundBit << " " << c.low << " " << c.high;
  }
}

}  // namespace
