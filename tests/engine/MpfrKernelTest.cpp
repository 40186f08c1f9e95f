// The limb kernel's operations against MPFR's own under rounding to nearest, on operands built to reach
// ties, carries into a new power of two, cancellation and every alignment gap.
#include <gtest/gtest.h>

#include <random>

#include "Ccanvas.h"
#include "MpfrKernel.h"

namespace {

class Operands {
 public:
  explicit Operands(mpfr_prec_t p) : p(p) {
    mpz_init(z);
    mpfr_init2(last, p);
  }
  ~Operands() {
    mpz_clear(z);
    mpfr_clear(last);
  }

  // A p-bit value of sign `sign` in [2^(e-1), 2^e), its bits in one of the patterns where rounding is hard.
  void make(mpfr_ptr to, mpfr_exp_t e, int sign) {
    mpz_set_ui(z, 0);
    mpz_setbit(z, static_cast<mp_bitcnt_t>(p - 1));
    switch (pick(7)) {
      case 0:  // random bits
        for (mpfr_prec_t i = 0; i + 1 < p; ++i)
          if (pick(2)) mpz_setbit(z, static_cast<mp_bitcnt_t>(i));
        break;
      case 1:  // all ones, or ones above random last bits: sums carry into a new power of two
        for (mpfr_prec_t i = 0; i + 1 < p; ++i)
          if (i > GMP_NUMB_BITS + 1 || pick(2)) mpz_setbit(z, static_cast<mp_bitcnt_t>(i));
        break;
      case 2:  // a power of two
        break;
      case 3:  // one or two bits more: products of these land on ties
        for (int k = 0; k < 2; ++k) mpz_setbit(z, static_cast<mp_bitcnt_t>(pick(p)));
        break;
      case 4: {  // runs of ones and zeros
        bool bit = true;
        for (mpfr_prec_t i = p - 1; i >= 0; --i) {
          if (pick(8) == 0) bit = !bit;
          if (bit) mpz_setbit(z, static_cast<mp_bitcnt_t>(i));
        }
        break;
      }
      case 5:  // the last bit and one more: a sum's last bit lands just past the rounding
        mpz_setbit(z, 0);
        mpz_setbit(z, static_cast<mp_bitcnt_t>(pick(p)));
        break;
      default:  // next to the last value made
        if (!mpfr_regular_p(last)) break;
        mpfr_set(to, last, MPFR_RNDN);
        if (pick(2)) mpfr_nextabove(to); else mpfr_nextbelow(to);
        if (mpfr_zero_p(to)) mpfr_set_ui(to, 1, MPFR_RNDN);
        mpfr_set(last, to, MPFR_RNDN);
        return;
    }
    if (sign < 0) mpz_neg(z, z);
    mpfr_set_z_2exp(to, z, e - p, MPFR_RNDN);  // exact: z has p bits
    mpfr_set(last, to, MPFR_RNDN);
  }

  long pick(long below) { return std::uniform_int_distribution<long>(0, below - 1)(random); }

 private:
  mpfr_prec_t p;
  mpz_t z;
  mpfr_t last;
  std::mt19937_64 random{12345};
};

// The gaps between the operands' exponents where the alignment changes its course.
mpfr_exp_t gapFor(Operands& make, mpfr_prec_t p) {
  const mpfr_exp_t limbs = (p + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  const mpfr_exp_t lastBitOneLimbDown = limbs * GMP_NUMB_BITS - p + GMP_NUMB_BITS;
  const mpfr_exp_t special[] = {0, 1, 2, 3, GMP_NUMB_BITS - 1, GMP_NUMB_BITS, GMP_NUMB_BITS + 1, lastBitOneLimbDown,
                                p - 1, p, p + 1, p + 2, p + 3, 3 * p};
  if (make.pick(2)) return special[make.pick(std::size(special))];
  return make.pick(p + 4);
}

const mpfr_prec_t precisions[] = {2, 3, 53, 63, 64, 65, 97, 127, 128, 129, 705, 767, 768};

TEST(MpfrKernelTest, OperationsRoundAsMpfr) {
  for (mpfr_prec_t p : precisions) {
    MpfrKernel kernel(p);
    Operands make(p);
    mpfr_t a, b, got, want;
    mpfr_inits2(p, a, b, got, want, static_cast<mpfr_ptr>(nullptr));
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 5; ++i) {
      const mpfr_exp_t e = make.pick(20) - 10;
      make.make(a, e, make.pick(2) ? 1 : -1);
      const long shape = make.pick(8);
      if (shape == 0) {
        mpfr_set(b, a, MPFR_RNDN);  // cancels exactly in a subtraction, squares in a product
      } else if (shape == 1) {
        mpfr_neg(b, a, MPFR_RNDN);
      } else {
        const mpfr_exp_t gap = gapFor(make, p);
        make.make(b, make.pick(2) ? e - gap : e + gap, make.pick(2) ? 1 : -1);
      }
      if (make.pick(16) == 0) mpfr_set_zero(make.pick(2) ? a : b, 1);
      for (MpfrKernel::Op op :
           {MpfrKernel::Op::add, MpfrKernel::Op::sub, MpfrKernel::Op::mul, MpfrKernel::Op::twiceMul}) {
        switch (op) {
          case MpfrKernel::Op::add: mpfr_add(want, a, b, MPFR_RNDN); break;
          case MpfrKernel::Op::sub: mpfr_sub(want, a, b, MPFR_RNDN); break;
          case MpfrKernel::Op::mul: mpfr_mul(want, a, b, MPFR_RNDN); break;
          case MpfrKernel::Op::twiceMul:
            mpfr_mul(want, a, b, MPFR_RNDN);
            mpfr_mul_2ui(want, want, 1, MPFR_RNDN);
            break;
        }
        ASSERT_TRUE(kernel.compute(op, got, a, b));
        if (!mpfr_equal_p(got, want) && ++mismatches <= 5) {
          mpfr_printf("%d bits, op %d: %Ra and %Ra give %Ra, MPFR %Ra\n", static_cast<int>(p),
                      static_cast<int>(op), a, b, got, want);
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << p << " bits";
    mpfr_clears(a, b, got, want, static_cast<mpfr_ptr>(nullptr));
  }
}

// Near the ends of the exponent range MPFR underflows or overflows; the kernel leaves those to the calls.
TEST(MpfrKernelTest, LeavesTheEndsOfTheExponentRange) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(-40);
  mpfr_set_emax(40);
  {
    MpfrKernel kernel(65);
    mpfr_t a, r, re, im;
    mpfr_inits2(65, a, r, re, im, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui_2exp(a, 3, -21, MPFR_RNDN);
    EXPECT_FALSE(kernel.compute(MpfrKernel::Op::mul, r, a, a));
    mpfr_set_ui_2exp(a, 3, 19, MPFR_RNDN);
    EXPECT_FALSE(kernel.compute(MpfrKernel::Op::twiceMul, r, a, a));
    mpfr_set_ui_2exp(a, 3, -10, MPFR_RNDN);
    EXPECT_TRUE(kernel.compute(MpfrKernel::Op::mul, r, a, a));

    // c = 2^-20 + 2^-20 i: x*y = 2^-40 at the second iteration, at the end of the range.
    mpfr_set_ui_2exp(re, 1, -20, MPFR_RNDN);
    mpfr_set_ui_2exp(im, 1, -20, MPFR_RNDN);
    EXPECT_FALSE(kernel.count(re, im, 100).has_value());
    mpfr_clears(a, r, re, im, static_cast<mpfr_ptr>(nullptr));
  }
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
}

TEST(MpfrKernelTest, CountsAnOrbitOrLeavesIt) {
  MpfrKernel kernel(97);
  mpfr_t re, im;
  mpfr_inits2(97, re, im, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ui(re, 1, MPFR_RNDN);
  mpfr_set_ui(im, 0, MPFR_RNDN);
  EXPECT_EQ(kernel.count(re, im, 100), 6);  // 1, 2, 5, 26, 677, 458330, then about 2.1e11 > 10^6
  EXPECT_EQ(kernel.count(re, im, 6), NO_ESCAPE);
  mpfr_set_si(re, -1, MPFR_RNDN);
  EXPECT_EQ(kernel.count(re, im, 100000000), NO_ESCAPE);  // 0, -1, 0: found as a repeat, not run out
  mpfr_set_nan(re);
  EXPECT_FALSE(kernel.count(re, im, 100).has_value());
  mpfr_set_inf(re, -1);
  EXPECT_FALSE(kernel.count(re, im, 100).has_value());
  mpfr_clears(re, im, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
