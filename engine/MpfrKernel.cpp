// The MPFR path's orbit on the significands' limbs, rounded to nearest once per operation.
#include "MpfrKernel.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "Ccanvas.h"
#include "EscapeRadius.h"
#include "RepeatWatch.h"
#include "ShortProduct.h"

#if defined(__GNUC__) && defined(__x86_64__) && GMP_LIMB_BITS == 64
#include <x86intrin.h>
#define QV_CARRY_INTRINSICS 1
#else
#define QV_CARRY_INTRINSICS 0
#endif

namespace {

static_assert(GMP_NAIL_BITS == 0, "limbs without nails");
constexpr int limbBits = std::numeric_limits<mp_limb_t>::digits;
constexpr mp_limb_t topBit = mp_limb_t(1) << (limbBits - 1);

// Values this far inside MPFR's exponent range cannot underflow or overflow in one operation.
constexpr mpfr_exp_t rangeMargin = 4;

// Limb loops the compiler sees into, unrolled at a fixed count, in place of GMP's calls: at a dozen limbs a
// call costs about as much as the loop.

// r = (from >> bits) over `count` limbs, 0 < bits < limbBits; the bits shifted out, at the top of a limb.
inline mp_limb_t shiftDown(mp_limb_t* r, const mp_limb_t* from, mp_size_t count, unsigned bits) {
  const mp_limb_t out = from[0] << (limbBits - bits);
  for (mp_size_t i = 0; i + 1 < count; ++i) r[i] = (from[i] >> bits) | (from[i + 1] << (limbBits - bits));
  r[count - 1] = from[count - 1] >> bits;
  return out;
}

// r = a + b over `count` limbs; the carry out. Where the compiler has carry intrinsics these become one
// add-with-carry chain; the portable form costs about four times as many instructions a limb.
inline mp_limb_t addLimbs(mp_limb_t* r, const mp_limb_t* a, const mp_limb_t* b, mp_size_t count) {
#if QV_CARRY_INTRINSICS
  unsigned char carry = 0;
  for (mp_size_t i = 0; i < count; ++i) {
    unsigned long long s;
    carry = _addcarry_u64(carry, a[i], b[i], &s);
    r[i] = s;
  }
  return carry;
#else
  mp_limb_t carry = 0;
  for (mp_size_t i = 0; i < count; ++i) {
    const mp_limb_t s = a[i] + carry;
    carry = s < carry;
    r[i] = s + b[i];
    carry += r[i] < s;
  }
  return carry;
#endif
}

// r = a - b - borrow over `count` limbs, a >= b + borrow.
inline void subLimbs(mp_limb_t* r, const mp_limb_t* a, const mp_limb_t* b, mp_size_t count, mp_limb_t borrow) {
#if QV_CARRY_INTRINSICS
  unsigned char out = static_cast<unsigned char>(borrow);
  for (mp_size_t i = 0; i < count; ++i) {
    unsigned long long d;
    out = _subborrow_u64(out, a[i], b[i], &d);
    r[i] = d;
  }
#else
  for (mp_size_t i = 0; i < count; ++i) {
    const mp_limb_t d = a[i] - b[i];
    const mp_limb_t next = (a[i] < b[i]) | (d < borrow);
    r[i] = d - borrow;
    borrow = next;
  }
#endif
}

}  // namespace

MpfrKernel::MpfrKernel(mpfr_prec_t precision)
    : p(precision),
      limbCount((precision + limbBits - 1) / limbBits),
      spare(static_cast<int>(limbCount * limbBits - precision)),
      eMin(mpfr_get_emin() + rangeMargin),
      eMax(mpfr_get_emax() - rangeMargin),
      shortProducts(ShortProduct::available()),
      storage(static_cast<std::size_t>(13 * limbCount + 2 * limbCount + (limbCount + 2) + (limbCount + 1))) {
  mp_limb_t* next = storage.data();
  for (Num* v : {&x, &y, &xn, &yn, &xx, &yy, &savedX, &savedY, &cr, &ci, &t, &a1, &b1}) {
    *v = Num{next, 0, 0};
    next += limbCount;
  }
  product = next;
  frame = product + 2 * limbCount;
  aligned = frame + limbCount + 2;

  // Whether RN(sqrt(s)) > limit for s = RN(xx + yy) is decided by comparing s exactly with the square of
  // the rounding boundary m = limit + ulp(limit)/2 above the limit (a tie at m rounds to even).
  mpfr_init2(limit, p);
  mpfr_init2(halfLimit, p + 1);
  mpfr_init2(bound, 2 * p + 2);
  mpfr_init2(sum, p);
  mpfr_set_d(limit, EscapeRadius::modulus, MPFR_RNDN);
  mpfr_set(halfLimit, limit, MPFR_RNDN);
  mpfr_nextabove(halfLimit);              // limit + ulp(limit)/2, exact at p + 1 bits
  mpfr_sqr(bound, halfLimit, MPFR_RNDN);  // exact at 2p + 2 bits
  tieEscapes = mpfr_min_prec(limit) == p;
  // Both squares below 2^e: their rounded sum is at most 2^(e+1) < bound.
  smallExponent = mpfr_get_exp(bound) - 2;
}

MpfrKernel::~MpfrKernel() { mpfr_clears(limit, halfLimit, bound, sum, static_cast<mpfr_ptr>(nullptr)); }

bool MpfrKernel::load(Num& to, mpfr_srcptr from) const {
  if (mpfr_zero_p(from)) {
    to.sign = 0;
    return true;
  }
  if (!mpfr_regular_p(from) || mpfr_get_prec(from) != p) return false;
  const auto* d = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(from));
  std::copy(d, d + limbCount, to.d);
  to.e = mpfr_get_exp(from);
  to.sign = mpfr_sgn(from) > 0 ? 1 : -1;
  return to.e >= eMin && to.e <= eMax;
}

void MpfrKernel::view(mpfr_ptr to, const Num& from) const {
  mpfr_custom_init_set(to, from.sign == 0 ? MPFR_ZERO_KIND : from.sign * MPFR_REGULAR_KIND, from.e, p, from.d);
}

template <mp_size_t N>
void MpfrKernel::copy(Num& to, const Num& from, int sign) const {
  const mp_size_t n = N != 0 ? N : limbCount;
  if (&to != &from) std::copy(from.d, from.d + n, to.d);
  to.e = from.e;
  to.sign = sign;
}

template <mp_size_t N>
bool MpfrKernel::equal(const Num& a, const Num& b) const {
  const mp_size_t n = N != 0 ? N : limbCount;
  if (a.sign != b.sign) return false;
  if (a.sign == 0) return true;
  if (a.e != b.e) return false;
  // Limb by limb from the top, where orbits part; measured cheaper here than memcmp.
  for (mp_size_t i = n; i-- > 0;)
    if (a.d[i] != b.d[i]) return false;
  return true;
}

// Rounds sign * 0.from * 2^e to nearest-even at p bits into r. `from` is `length` limbs, more than n, whose
// top `lead` bits (fewer than a limb's) are clear; `below` adds a positive amount under its last bit.
template <mp_size_t N>
void MpfrKernel::round(Num& r, const mp_limb_t* from, mp_size_t length, int lead, mpfr_exp_t e, int sign,
                       bool below) {
  const mp_size_t n = N != 0 ? N : limbCount;
  const mp_size_t last = length * limbBits - lead - p;  // the bit of the result's last place
  const mp_limb_t* roundLimb = from + (last - 1) / limbBits;
  const int roundShift = static_cast<int>((last - 1) % limbBits);
  const mp_limb_t roundBit = (*roundLimb >> roundShift) & 1;

  // The n limbs from the bit `spare` below the last place, written once each: a limb read back right
  // after a wider copy wrote it waits for the store.
  const mp_size_t base = last - spare;
  const mp_limb_t* src = from + base / limbBits;
  const int shift = static_cast<int>(base % limbBits);
  const mp_limb_t ulp = mp_limb_t(1) << spare;
  mp_limb_t first;
  if (shift == 0) {
    first = src[0];
    for (mp_size_t i = 1; i < n; ++i) r.d[i] = src[i];
  } else {
    first = (src[0] >> shift) | (src[1] << (limbBits - shift));
    for (mp_size_t i = 1; i < n; ++i) r.d[i] = (src[i] >> shift) | (src[i + 1] << (limbBits - shift));
  }
  first &= ~(ulp - 1);
  // Up unless below a half or at an exact half with an even last bit; decided without a branch on the
  // round bit, which is as likely one as zero.
  mp_limb_t beyond = (*roundLimb & ((mp_limb_t(1) << roundShift) - 1)) | (first & ulp) | mp_limb_t(below);
  if ((roundBit & (beyond == 0)) != 0)
    for (const mp_limb_t* l = from; beyond == 0 && l < roundLimb; ++l) beyond = *l;
  const mp_limb_t step = ulp & (mp_limb_t(0) - (roundBit & (beyond != 0)));
  first += step;
  r.d[0] = first;
  if (first < step && (n == 1 || mpn_add_1(r.d + 1, r.d + 1, n - 1, 1) != 0)) {
    r.d[n - 1] = topBit;  // all ones became a power of two
    ++e;
  }
  r.e = e;
  r.sign = sign;
  if (e < eMin || e > eMax) outOfRange = true;
}

template <mp_size_t N>
void MpfrKernel::mul(Num& r, const Num& a, const Num& b, int twice) {
  const mp_size_t n = N != 0 ? N : limbCount;
  if (a.sign == 0 || b.sign == 0) {
    r.sign = 0;
    return;
  }
  const auto clearTopBits = [&] { return (product[2 * n - 1] & topBit) == 0 ? 1 : 0; };
  // Once decided from the short product, the dropped columns count only as something below the round bit.
  bool decided = false;
  if constexpr (N == ShortProduct::limbs && ShortProduct::built) {
    if (shortProducts) {
      if (&a == &b)
        ShortProduct::square(product, a.d);
      else
        ShortProduct::multiply(product, a.d, b.d);
      decided = ShortProduct::decides(product, static_cast<int>(2 * n * limbBits - clearTopBits() - p - 1));
    }
  }
  if (!decided) {
    if (&a == &b)
      mpn_sqr(product, a.d, n);
    else
      mpn_mul_n(product, a.d, b.d, n);
  }
  // times 2 exactly: the exponent one up
  const int lead = clearTopBits();
  round<N>(r, product, 2 * n, lead, a.e + b.e + twice - lead, a.sign * b.sign, decided);
}

// `to` (n + 1 limbs) = the n limbs `from` moved down `shift` bits from the top n limbs of n + 1; whether
// set bits fell off the end.
template <mp_size_t N>
bool MpfrKernel::alignInto(mp_limb_t* to, const mp_limb_t* from, mpfr_exp_t shift) const {
  const mp_size_t n = N != 0 ? N : limbCount;
  const mp_size_t limbs = static_cast<mp_size_t>(shift / limbBits);
  const unsigned bits = static_cast<unsigned>(shift % limbBits);
  if (limbs == 0) {
    if (bits == 0) {
      to[0] = 0;
      std::copy(from, from + n, to + 1);
    } else {
      to[0] = shiftDown(to + 1, from, n, bits);
    }
    return false;
  }
  bool lost = false;
  for (mp_size_t i = 0; i + 1 < limbs; ++i) lost = lost || from[i] != 0;
  const mp_size_t kept = n + 1 - limbs;
  if (bits == 0)
    std::copy(from + limbs - 1, from + n, to);
  else
    lost = shiftDown(to, from + limbs - 1, kept, bits) != 0 || lost;
  std::fill(to + kept, to + n + 1, mp_limb_t(0));
  return lost;
}

template <mp_size_t N>
void MpfrKernel::add(Num& r, const Num& a, const Num& b, bool negate) {
  const mp_size_t n = N != 0 ? N : limbCount;
  const int signB = negate ? -b.sign : b.sign;
  if (b.sign == 0) return copy<N>(r, a, a.sign);
  if (a.sign == 0) return copy<N>(r, b, signB);
  const Num* big = &a;
  const Num* small = &b;
  int signBig = a.sign;
  int signSmall = signB;
  if (a.e < b.e || (a.e == b.e && mpn_cmp(a.d, b.d, n) < 0)) {
    std::swap(big, small);
    std::swap(signBig, signSmall);
  }
  const mpfr_exp_t gap = big->e - small->e;
  // Below a quarter of the last place of the larger, even under a power of two, the sum rounds to it.
  if (gap > p + 1) return copy<N>(r, *big, signBig);

  bool lost = alignInto<N>(aligned, small->d, gap);
  mpfr_exp_t e = big->e;
  if (signBig == signSmall) {
    frame[0] = aligned[0];
    frame[n + 1] = addLimbs(frame + 1, big->d, aligned + 1, n);
    if (frame[n + 1] != 0) return round<N>(r, frame, n + 2, limbBits - 1, e + 1, signBig, lost);
    return round<N>(r, frame, n + 1, 0, e, signBig, lost);
  }
  frame[0] = -aligned[0];
  subLimbs(frame + 1, big->d, aligned + 1, n, aligned[0] != 0);
  // What fell off was subtracted too: take one more unit off and round the rest as lying below. Bits fall
  // off only a gap of more than a limb away, so at most one bit cancels and the round bit stays exact.
  if (lost) mpn_sub_1(frame, frame, n + 1, 1);
  if (frame[n] != 0) {
    const int zeros = std::countl_zero(frame[n]);
    return round<N>(r, frame, n + 1, zeros, e - zeros, signBig, lost);
  }
  // A limb or more cancelled, exactly (the gap is at most a bit): move what is left up.
  mp_size_t high = n - 1;
  while (high >= 0 && frame[high] == 0) --high;
  if (high < 0) {
    r.sign = 0;  // exact cancellation: +0 under rounding to nearest
    return;
  }
  const int zeros = std::countl_zero(frame[high]);
  const mp_size_t up = n - high;
  if (zeros != 0)
    mpn_lshift(frame + up, frame, high + 1, static_cast<unsigned>(zeros));
  else
    std::copy_backward(frame, frame + high + 1, frame + n + 1);
  std::fill(frame, frame + up, mp_limb_t(0));
  round<N>(r, frame, n + 1, 0, e - up * limbBits - zeros, signBig, false);
}

bool MpfrKernel::escapes(const Num& sqX, const Num& sqY) {
  const auto small = [&](const Num& v) { return v.sign == 0 || v.e <= smallExponent; };
  if (small(sqX) && small(sqY)) return false;
  mpfr_t a, b;
  view(a, sqX);
  view(b, sqY);
  mpfr_add(sum, a, b, MPFR_RNDN);
  return tieEscapes ? mpfr_greaterequal_p(sum, bound) : mpfr_greater_p(sum, bound);
}

std::optional<int> MpfrKernel::count(mpfr_srcptr re, mpfr_srcptr im, int maxCount) {
  if (!load(cr, re) || !load(ci, im)) return std::nullopt;
  outOfRange = false;
  // The program's default 768 bits in 64-bit limbs, with the count known to the compiler: loops unrolled.
  if (limbCount == 12) return orbit<12>(maxCount);
  return orbit<0>(maxCount);
}

template <mp_size_t N>
std::optional<int> MpfrKernel::orbit(int maxCount) {
  x.sign = y.sign = xx.sign = yy.sign = savedX.sign = savedY.sign = 0;
  RepeatWatch watch;
  for (int j = 0; j < maxCount; ++j) {
    // The two halves interleaved, so one's work can run while the other's waits.
    mul<N>(yn, x, y, 1);
    add<N>(t, xx, yy, true);
    add<N>(yn, yn, ci, false);
    add<N>(xn, t, cr, false);
    mul<N>(xx, xn, xn, 0);  // also the next iteration's x*x
    mul<N>(yy, yn, yn, 0);
    if (outOfRange) return std::nullopt;
    if (escapes(xx, yy)) return j;
    std::swap(x, xn);
    std::swap(y, yn);
    if (equal<N>(x, savedX) && equal<N>(y, savedY)) break;  // a cycle: never escapes
    if (watch.timeToSave()) {
      copy<N>(savedX, x, x.sign);
      copy<N>(savedY, y, y.sign);
    }
  }
  return NO_ESCAPE;
}

bool MpfrKernel::compute(Op op, mpfr_ptr result, mpfr_srcptr a, mpfr_srcptr b) {
  outOfRange = false;
  if (!load(a1, a) || !load(b1, b)) return false;
  if (limbCount == 12)
    apply<12>(op, mpfr_equal_p(a, b));
  else
    apply<0>(op, mpfr_equal_p(a, b));
  if (outOfRange) return false;
  mpfr_t value;
  view(value, t);
  mpfr_set(result, value, MPFR_RNDN);
  return true;
}

template <mp_size_t N>
void MpfrKernel::apply(Op op, bool square) {
  switch (op) {
    case Op::add: add<N>(t, a1, b1, false); break;
    case Op::sub: add<N>(t, a1, b1, true); break;
    case Op::mul: mul<N>(t, a1, square ? a1 : b1, 0); break;
    case Op::twiceMul: mul<N>(t, a1, b1, 1); break;
  }
}
