// The MPFR path's orbit under rounding to nearest, worked on the significands' limbs: each product exact
// through GMP, each sum exact in a frame one limb wider on either side, then one rounding to nearest-even
// to the precision, so every value is the one the MPFR call gives. It keeps clear of MPFR's per-call
// checks and thread-local state, which cost more than the arithmetic at a few hundred bits.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <optional>
#include <vector>

class MpfrKernel {
 public:
  // One row's kernel at `precision` bits (at least 2), with the calling thread's exponent range.
  explicit MpfrKernel(mpfr_prec_t precision);
  ~MpfrKernel();
  MpfrKernel(const MpfrKernel&) = delete;
  MpfrKernel& operator=(const MpfrKernel&) = delete;

  // The escape count of c = cr + i ci (both at the precision) as the MPFR calls under MPFR_RNDN give it,
  // NO_ESCAPE for an orbit that stays or repeats; nothing for a c that is not finite or an orbit that
  // comes near the ends of the exponent range, which the MPFR calls must decide.
  std::optional<int> count(mpfr_srcptr cr, mpfr_srcptr ci, int maxCount);

  // One operation as the orbit does it, on finite values at the precision, for the tests: false when the
  // result comes near the ends of the exponent range (result then unset).
  enum class Op { add, sub, mul, twiceMul };
  bool compute(Op op, mpfr_ptr result, mpfr_srcptr a, mpfr_srcptr b);

 private:
  // sign * 0.d * 2^e, d normalised with the bits below the precision clear; sign 0 is zero.
  struct Num {
    mp_limb_t* d;
    mpfr_exp_t e;
    int sign;
  };

  bool load(Num& to, mpfr_srcptr from) const;
  // N limbs a value, or 0 for limbCount: a count known to the compiler lets it unroll the limb loops.
  template <mp_size_t N>
  std::optional<int> orbit(int maxCount);
  template <mp_size_t N>
  void apply(Op op, bool square);  // compute's operation on a1 and b1 into t
  template <mp_size_t N>
  void copy(Num& to, const Num& from, int sign) const;
  template <mp_size_t N>
  bool equal(const Num& a, const Num& b) const;
  template <mp_size_t N>
  void mul(Num& r, const Num& a, const Num& b, int twice);
  template <mp_size_t N>
  void add(Num& r, const Num& a, const Num& b, bool negate);
  template <mp_size_t N>
  bool alignInto(mp_limb_t* to, const mp_limb_t* from, mpfr_exp_t shift) const;
  template <mp_size_t N>
  void round(Num& r, const mp_limb_t* from, mp_size_t length, int lead, mpfr_exp_t e, int sign, bool below);
  bool escapes(const Num& xx, const Num& yy);
  void view(mpfr_ptr to, const Num& from) const;

  const mpfr_prec_t p;
  const mp_size_t limbCount;  // n, limbs per value
  const int spare;            // bits below the precision in the lowest limb
  const mpfr_exp_t eMin, eMax;
  const bool shortProducts;  // the CPU runs the short products, for 12 limbs
  bool outOfRange = false;
  std::vector<mp_limb_t> storage;
  mp_limb_t* product;  // 2n limbs
  mp_limb_t* frame;    // n + 2 limbs
  mp_limb_t* aligned;  // n + 1 limbs
  Num x, y, xn, yn, xx, yy, savedX, savedY, cr, ci, t, a1, b1;
  mpfr_t limit, halfLimit, bound, sum;
  bool tieEscapes;  // the limit's last bit is odd, so a tie at the boundary rounds up past it
  mpfr_exp_t smallExponent;
};
