// The short products in x86-64 assembly: one row of mulx per limb of the multiplier, its low halves
// carried on CF (adcx) and its high halves on OF (adox).
#include "ShortProduct.h"

#if QV_SHORT_PRODUCT

#include <cpuid.h>

namespace {

// clang-format off
// Step J of a row: the product with a[J] added to r[J] on CF and to the previous step's high half on OF.
#define QV_STEP(J, HP, HN)                        \
  "mulxq " #J "*8(%[a]), %[lo], %[" #HN "]\n\t" \
  "adcxq " #J "*8(%[r]), %[lo]\n\t"             \
  "adoxq %[" #HP "], %[lo]\n\t"                 \
  "movq %[lo], " #J "*8(%[r])\n\t"
#define QV_UP0
#define QV_UP1 QV_STEP(1, h0, h1)
#define QV_UP2 QV_UP1 QV_STEP(2, h1, h0)
#define QV_UP3 QV_UP2 QV_STEP(3, h0, h1)
#define QV_UP4 QV_UP3 QV_STEP(4, h1, h0)
#define QV_UP5 QV_UP4 QV_STEP(5, h0, h1)
#define QV_UP6 QV_UP5 QV_STEP(6, h1, h0)
#define QV_UP7 QV_UP6 QV_STEP(7, h0, h1)
#define QV_UP8 QV_UP7 QV_STEP(8, h1, h0)
#define QV_UP9 QV_UP8 QV_STEP(9, h0, h1)
#define QV_UP10 QV_UP9 QV_STEP(10, h1, h0)
#define QV_UP11 QV_UP10 QV_STEP(11, h0, h1)

// r[0..L) += a[0..L) * m and r[L] = the carry out: the rows before have not reached r[L] yet. HL is the
// register holding the last step's high half.
#define QV_ROW(L, STEPS, HL, A, M, R)                                                         \
  do {                                                                                        \
    mp_limb_t lo, h0, h1;                                                                     \
    asm volatile("movq %[m], %%rdx\n\t"                                                       \
        "xorl %k[lo], %k[lo]\n\t" /* clears CF and OF */                                      \
        "mulxq 0(%[a]), %[lo], %[h0]\n\t"                                                     \
        "adcxq 0(%[r]), %[lo]\n\t"                                                            \
        "movq %[lo], 0(%[r])\n\t" STEPS "adcxq %[zero], %[" #HL "]\n\t"                       \
        "adoxq %[zero], %[" #HL "]\n\t"                                                       \
        "movq %[" #HL "], " #L "*8(%[r])\n\t"                                                 \
        : [lo] "=&r"(lo), [h0] "=&r"(h0), [h1] "=&r"(h1)                                      \
        : [a] "r"(A), [m] "r"(M), [r] "r"(R), [zero] "r"(mp_limb_t(0))                        \
        : "rdx", "cc", "memory");                                                             \
  } while (false)

// Row i multiplies a[12 - L..12) by m into r from column `col`.
#define QV_TOP_ROW(L, STEPS, HL, m, col) QV_ROW(L, STEPS, HL, a + 12 - (L), m, r + (col))
// clang-format on

}  // namespace

bool ShortProduct::available() {
  static const bool cpuHas = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
    constexpr unsigned bmi2 = 1u << 8, adx = 1u << 19;
    return (ebx & (bmi2 | adx)) == (bmi2 | adx);
  }();
  return cpuHas;
}

// Row i takes a[j] for i + j >= 10.
void ShortProduct::multiply(mp_limb_t* r, const mp_limb_t* a, const mp_limb_t* b) {
  r[10] = r[11] = 0;
  QV_TOP_ROW(2, QV_UP1, h1, b[0], 10);
  QV_TOP_ROW(3, QV_UP2, h0, b[1], 10);
  QV_TOP_ROW(4, QV_UP3, h1, b[2], 10);
  QV_TOP_ROW(5, QV_UP4, h0, b[3], 10);
  QV_TOP_ROW(6, QV_UP5, h1, b[4], 10);
  QV_TOP_ROW(7, QV_UP6, h0, b[5], 10);
  QV_TOP_ROW(8, QV_UP7, h1, b[6], 10);
  QV_TOP_ROW(9, QV_UP8, h0, b[7], 10);
  QV_TOP_ROW(10, QV_UP9, h1, b[8], 10);
  QV_TOP_ROW(11, QV_UP10, h0, b[9], 10);
  QV_TOP_ROW(12, QV_UP11, h1, b[10], 10);
  QV_TOP_ROW(12, QV_UP11, h1, b[11], 11);
}

// The products a[i] * a[j], i < j, i + j >= 10, doubled, plus the squares a[i]^2 from i = 5.
void ShortProduct::square(mp_limb_t* r, const mp_limb_t* a) {
  r[10] = r[11] = r[23] = 0;
  QV_TOP_ROW(2, QV_UP1, h1, a[0], 10);
  QV_TOP_ROW(3, QV_UP2, h0, a[1], 10);
  QV_TOP_ROW(4, QV_UP3, h1, a[2], 10);
  QV_TOP_ROW(5, QV_UP4, h0, a[3], 10);
  QV_TOP_ROW(6, QV_UP5, h1, a[4], 10);
  QV_TOP_ROW(6, QV_UP5, h1, a[5], 11);
  QV_TOP_ROW(5, QV_UP4, h0, a[6], 13);
  QV_TOP_ROW(4, QV_UP3, h1, a[7], 15);
  QV_TOP_ROW(3, QV_UP2, h0, a[8], 17);
  QV_TOP_ROW(2, QV_UP1, h1, a[9], 19);
  QV_TOP_ROW(1, QV_UP0, h0, a[10], 21);
  // r = 2r + the squares: doubling on OF, the squares on CF. The off-diagonal sum is below half the
  // square, so neither carries out of r[23]. (Left to the compiler, the doubling became vector loads of
  // limbs just stored one by one, which stall.)
  mp_limb_t lo, hi, t;
  // clang-format off
  asm volatile(
      "xorl %k[t], %k[t]\n\t"
#define QV_DIAGONAL(I, K, K1)           \
  "movq " #I "*8(%[a]), %%rdx\n\t"      \
  "mulxq %%rdx, %[lo], %[hi]\n\t"       \
  "movq " #K "*8(%[r]), %[t]\n\t"       \
  "adoxq %[t], %[t]\n\t"                \
  "adcxq %[lo], %[t]\n\t"               \
  "movq %[t], " #K "*8(%[r])\n\t"       \
  "movq " #K1 "*8(%[r]), %[t]\n\t"      \
  "adoxq %[t], %[t]\n\t"                \
  "adcxq %[hi], %[t]\n\t"               \
  "movq %[t], " #K1 "*8(%[r])\n\t"
      QV_DIAGONAL(5, 10, 11) QV_DIAGONAL(6, 12, 13) QV_DIAGONAL(7, 14, 15) QV_DIAGONAL(8, 16, 17)
          QV_DIAGONAL(9, 18, 19) QV_DIAGONAL(10, 20, 21) QV_DIAGONAL(11, 22, 23)
#undef QV_DIAGONAL
      : [lo] "=&r"(lo), [hi] "=&r"(hi), [t] "=&r"(t)
      : [a] "r"(a), [r] "r"(r)
      : "rdx", "cc", "memory");
  // clang-format on
}

#else

bool ShortProduct::available() { return false; }

#endif
