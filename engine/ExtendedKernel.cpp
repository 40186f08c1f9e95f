// The extended-format row loops: the portable one and the three-lane x87 one.
#include "ExtendedKernel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#include "EscapeRadius.h"
#include "PixelToPlane.h"
#include "RepeatWatch.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the extended path needs the 80-bit format with its 64-bit significand");

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUORVEX_X87_ASM 1
#endif

namespace {

std::atomic<std::uint64_t> iterationsRun{0};

bool escapes(long double x, long double y, long double xx, long double yy) {
  const long double squared = xx + yy;
  // Outside the band the squares decide; a NaN falls through to hypotl, which alone knows hypot(inf, NaN)
  // is inf.
  return !(squared < EscapeRadius::bandLow) &&
         (squared > EscapeRadius::bandHigh || std::hypot(x, y) > EscapeRadius::modulus);
}

// The one-pixel loop from an orbit that has run j iterations to z = (x, y), which has passed the escape
// test (or is the starting 0); z serves as the first value compared for a repeat.
int32_t finishPortable(long double cr, long double ci, int maxCount, long double x, long double y, int j,
                       std::uint64_t& iterations) {
  long double xx = x * x, yy = y * y;
  long double savedX = x, savedY = y;
  RepeatWatch watch;
  const int first = j;
  int32_t count = NO_ESCAPE;
  for (; j < maxCount; ++j) {
    const long double xy = x * y;
    const long double xn = (xx - yy) + cr;
    const long double yn = (xy + xy) + ci;
    xx = xn * xn;  // also the next iteration's x*x
    yy = yn * yn;
    if (escapes(xn, yn, xx, yy)) {
      count = j;
      ++j;
      break;
    }
    x = xn;
    y = yn;
    // The iteration is deterministic, so a z seen before means a cycle that has already not escaped.
    if (x == savedX && y == savedY) {
      ++j;
      break;
    }
    if (watch.timeToSave()) {
      savedX = x;
      savedY = y;
    }
  }
  iterations += static_cast<std::uint64_t>(j - first);
  return count;
}

// As finishPortable, for an orbit whose z has not yet been tested for escape.
int32_t finishUntested(long double cr, long double ci, int maxCount, long double x, long double y, int j,
                       std::uint64_t& iterations) {
  if (j > 0 && escapes(x, y, x * x, y * y)) return j - 1;
  return finishPortable(cr, ci, maxCount, x, y, j, iterations);
}

void rowPortable(Cpix* cells, int row, int width, int height, long double cx, long double cy, long double zoom,
                 int maxCount, std::uint64_t& iterations) {
  for (int col = 0; col < width; ++col) {
    const PlanePoint c = pixelToPlane(col, row, width, height, cx, cy, zoom);
    cells[col].count = finishPortable(c.x, c.y, maxCount, 0, 0, 0, iterations);
  }
}

#ifdef QUORVEX_X87_ASM

// Three orbits side by side on one row, so sharing the imaginary part of c. One stretch of assembly runs
// them, checks them for a repeat, gives each finished lane the next column from a buffer of real parts and
// writes the finished cells itself; it comes back only when a lane reaches maxCount, when the buffer is
// used up, and when an escape test needs the exact scalar decision. Marks in steps are unsigned and only
// compared as differences, which stay right when `done` wraps.
constexpr int laneCount = 3;

struct Lane {
  long double x, y;             // in the registers while the assembly runs
  long double cr;
  long double savedX, savedY;   // compared with z for a repeat
  Cpix* cell;
  std::uint32_t base;    // `done` when the lane took its column
  std::uint32_t limit;   // base + maxCount
  std::uint32_t due;     // `done` at which the lane next saves its z
  std::uint32_t window;  // steps between saves
  std::int32_t pending;  // the lane takes a new column on entry
};

struct LaneState {
  Lane lane[laneCount];
  long double ci;
  const long double* crNext;  // the real parts of the columns not yet taken
  const long double* crEnd;
  Cpix* cellNext;             // the cell of the column at crNext
  std::uint64_t iterations;   // run by the lanes that the assembly finished
  std::uint32_t done;         // steps run, every lane one iteration a step
  std::int32_t maxCount;
  float squares[2 * laneCount];
  float sum;
  std::int32_t event;
};

static_assert(offsetof(LaneState, lane) == 0, "the lanes' fields are addressed from the state");

// Events 0 to 2: that lane found no column; 4 to 6: that lane is left to the one-pixel loop.
enum LaneEvent { atMaxCount = laneCount, exactLane0 = laneCount + 1 };

// The quick escape test stores both squares of z as floats and compares their bits as unsigned integers,
// in which the bits of floats >= 0 keep their order and those of infinity and of a NaN (of either sign)
// lie above: EscapeRadius's float bounds as immediates. When both squares lie below QV_QUICK, no escape.
// When one does not, the sum itself is rounded to a float and placed: below QV_SUM_LOW no escape; above
// QV_SUM_HIGH and not a NaN, an escape, as escapes() decides; in between, or a NaN, the lane's column is
// left to the one-pixel loop. The immediates must be literals in the text; the asserts tie them to the bounds.
#define QV_QUICK_BITS 0x52e8d4a5
#define QV_SUM_LOW_BITS 0x5368d4a5
#define QV_SUM_HIGH_BITS 0x5368d4a6
#define QV_INFINITY_BITS 0x7f800000
static_assert(std::bit_cast<std::uint32_t>(EscapeRadius::quickSquare) == QV_QUICK_BITS &&
              std::bit_cast<std::uint32_t>(EscapeRadius::sumLow) == QV_SUM_LOW_BITS &&
              std::bit_cast<std::uint32_t>(EscapeRadius::sumHigh) == QV_SUM_HIGH_BITS &&
              std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()) == QV_INFINITY_BITS);
#define QV_TEXT(VALUE) #VALUE
#define QV_IMMEDIATE(VALUE) QV_TEXT(VALUE)
#define QV_QUICK QV_IMMEDIATE(QV_QUICK_BITS)
#define QV_SUM_LOW QV_IMMEDIATE(QV_SUM_LOW_BITS)
#define QV_SUM_HIGH QV_IMMEDIATE(QV_SUM_HIGH_BITS)
#define QV_INFINITY QV_IMMEDIATE(QV_INFINITY_BITS)

// A field of lane L, a shared field, and the same K bytes further on.
#define QV_LANE_AT(FIELD, L) "%c[" FIELD "]+" L "*%c[laneSize](%[s])"
#define QV_LANE_AT_K(FIELD, K, L) "%c[" FIELD "]+" K "+" L "*%c[laneSize](%[s])"
#define QV_AT(FIELD) "%c[" FIELD "](%[s])"
#define QV_AT_K(FIELD, K) "%c[" FIELD "]+" K "(%[s])"

// While the assembly runs the registers hold, from the top, x0 y0 x1 y1 x2 y2 ci: lane L's x in st(2L),
// its y in st(2L + 1) and ci in st(6). The macros take a lane's slots by these names, as they stand with
// nothing pushed (QV_Xn, QV_Yn) or with one value pushed above the lanes (QV_Xn_UNDER, QV_Yn_UNDER).
#define QV_X0 "0"
#define QV_Y0 "1"
#define QV_X1 "2"
#define QV_Y1 "3"
#define QV_X2 "4"
#define QV_Y2 "5"
#define QV_X0_UNDER "1"
#define QV_Y0_UNDER "2"
#define QV_X1_UNDER "3"
#define QV_Y1_UNDER "4"
#define QV_X2_UNDER "5"
#define QV_Y2_UNDER "6"

// Lane L takes the next column, its z and saved z zero, or jumps to NONE when the buffer is used up.
// Stack: the lanes' seven values, in and out; X and Y are lane L's x and y under the one value it pushes.
#define QV_TAKE(L, X, Y, NONE)                                                                              \
  "mov " QV_AT("crNext") ", %[t2]\n\t"                                                                     \
  "cmp " QV_AT("crEnd") ", %[t2]\n\t"                                                                      \
  "je " NONE "\n\t"                                                                                        \
  "movl (%[t2]), %k[t1]\n\t"                                                                               \
  "movl %k[t1], " QV_LANE_AT("cr", L) "\n\t"                                                               \
  "movl 4(%[t2]), %k[t1]\n\t"                                                                              \
  "movl %k[t1], " QV_LANE_AT_K("cr", "4", L) "\n\t"                                                        \
  "movw 8(%[t2]), %w[t1]\n\t"                                                                              \
  "movw %w[t1], " QV_LANE_AT_K("cr", "8", L) "\n\t"                                                        \
  "add %[ldSize], %[t2]\n\t"                                                                               \
  "mov %[t2], " QV_AT("crNext") "\n\t"                                                                     \
  "fldz\n\t"                                                                                               \
  "fstp %%st(" X ")\n\t"                                                                                   \
  "fldz\n\t"                                                                                               \
  "fstp %%st(" Y ")\n\t"                                                                                   \
  "mov " QV_AT("cellNext") ", %[t2]\n\t"                                                                   \
  "mov %[t2], " QV_LANE_AT("cell", L) "\n\t"                                                               \
  "add %[cellSize], %[t2]\n\t"                                                                             \
  "mov %[t2], " QV_AT("cellNext") "\n\t"                                                                   \
  "movl %[done], " QV_LANE_AT("base", L) "\n\t"                                                            \
  "movl %[done], %k[t1]\n\t"                                                                               \
  "addl " QV_AT("maxCount") ", %k[t1]\n\t"                                                                 \
  "movl %k[t1], " QV_LANE_AT("limit", L) "\n\t"                                                            \
  "movl $16, " QV_LANE_AT("window", L) "\n\t"                                                              \
  "movl %[done], %k[t1]\n\t"                                                                               \
  "addl $16, %k[t1]\n\t"                                                                                   \
  "movl %k[t1], " QV_LANE_AT("due", L) "\n\t"                                                              \
  "movl $0, " QV_LANE_AT("savedX", L) "\n\t"                                                               \
  "movl $0, " QV_LANE_AT_K("savedX", "4", L) "\n\t"                                                        \
  "movw $0, " QV_LANE_AT_K("savedX", "8", L) "\n\t"                                                        \
  "movl $0, " QV_LANE_AT("savedY", L) "\n\t"                                                               \
  "movl $0, " QV_LANE_AT_K("savedY", "4", L) "\n\t"                                                        \
  "movw $0, " QV_LANE_AT_K("savedY", "8", L) "\n\t"

// Lane L's cell gets COUNT (an immediate or a register). Stack: untouched.
#define QV_FINISH(L, COUNT)                                                                                 \
  "mov " QV_LANE_AT("cell", L) ", %[t2]\n\t"                                                               \
  "movl " COUNT ", (%[t2])\n\t"

// Adds lane L's iterations to the total, leaving them in t1. Stack: untouched.
#define QV_COUNT_ITERATIONS(L)                                                                              \
  "movl %[done], %k[t1]\n\t"                                                                               \
  "subl " QV_LANE_AT("base", L) ", %k[t1]\n\t"                                                             \
  "addl %k[t1], " QV_AT("iterations") "\n\t"                                                               \
  "adcl $0, " QV_AT_K("iterations", "4") "\n\t"

// Lane L has run the step now being left in the middle: its marks move back one step. Stack: untouched.
#define QV_AHEAD(L)                                                                                         \
  "decl " QV_LANE_AT("base", L) "\n\t"                                                                     \
  "decl " QV_LANE_AT("limit", L) "\n\t"                                                                    \
  "decl " QV_LANE_AT("due", L) "\n\t"

// At a block's end: to NOT unless lane L's z equals its saved z exactly (unordered, with a NaN, is not
// equal). Stack: the lanes' seven values, in and out; X1 and Y1 are lane L's x and y under the saved value
// pushed for each comparison (fucomip pops it).
#define QV_REPEAT(L, X1, Y1, NOT)                                                                           \
  "fldt " QV_LANE_AT("savedX", L) "\n\t"                                                                   \
  "fucomip %%st(" X1 "), %%st\n\t"                                                                         \
  "jp " NOT "\n\t"                                                                                         \
  "jne " NOT "\n\t"                                                                                        \
  "fldt " QV_LANE_AT("savedY", L) "\n\t"                                                                   \
  "fucomip %%st(" Y1 "), %%st\n\t"                                                                         \
  "jp " NOT "\n\t"                                                                                         \
  "jne " NOT "\n\t"

// A repeat found at a block's end: lane L does not escape and takes the next column, or leaves at NONE.
// Stack: as for QV_TAKE.
#define QV_REPEATED(L, X, Y, NONE)                                                                          \
  QV_COUNT_ITERATIONS(L)                                                                                   \
  QV_FINISH(L, "$-1")                                                                                      \
  QV_TAKE(L, X, Y, NONE)

// After the repeat check: when its window has passed, lane L saves z and doubles the window up to 16
// blocks; SKIP when not due, DONE (a label placed after) otherwise. Stack: the lanes' seven values, in and
// out; X and Y are lane L's x and y with nothing pushed (each copy is pushed and stored off again).
#define QV_SAVE(L, X, Y, SKIP, DONE)                                                                        \
  "movl %[done], %k[t1]\n\t"                                                                               \
  "subl " QV_LANE_AT("due", L) ", %k[t1]\n\t"                                                              \
  "js " SKIP "\n\t"                                                                                        \
  "fld %%st(" X ")\n\t"                                                                                    \
  "fstpt " QV_LANE_AT("savedX", L) "\n\t"                                                                  \
  "fld %%st(" Y ")\n\t"                                                                                    \
  "fstpt " QV_LANE_AT("savedY", L) "\n\t"                                                                  \
  "movl " QV_LANE_AT("window", L) ", %k[t1]\n\t"                                                           \
  "cmpl $128, %k[t1]\n\t"                                                                                  \
  "jae " DONE "f\n\t"                                                                                      \
  "addl %k[t1], %k[t1]\n\t"                                                                                \
  "movl %k[t1], " QV_LANE_AT("window", L) "\n\t"                                                           \
  DONE ":\n\t"                                                                                             \
  "addl %[done], %k[t1]\n\t"                                                                               \
  "movl %k[t1], " QV_LANE_AT("due", L) "\n\t"

// Lane L's squares, at K and K+4 of `squares`, against the quick limit: to FAIL unless both lie below.
// Stack: untouched.
#define QV_QUICK_TEST(K, K4, FAIL)                                                                          \
  "cmpl $" QV_QUICK ", " QV_AT_K("squares", K) "\n\t"                                                      \
  "jae " FAIL "\n\t"                                                                                       \
  "cmpl $" QV_QUICK ", " QV_AT_K("squares", K4) "\n\t"                                                     \
  "jae " FAIL "\n\t"

// A lane whose squares failed the quick test: their sum decides, formed where ci was (ci is reloaded from
// memory). No escape resumes at RESUME; an escape writes the cell and, with the next column taken,
// restarts the lane at RESTART (the rest of the block is no longer than maxCount, as no block is), or
// leaves at NONE; otherwise the lane leaves at EXACT. Stack: in, all eight full, lane L's xx pushed on
// top, its xy and yy under it at X and Y (in its own slots) and ci in st(7); to RESUME the same; to
// RESTART, EXACT and NONE the lanes' seven values with lane L's slots void, X and Y as for QV_TAKE.
#define QV_DECIDE(L, RESUME, RESTART, EXACT, NONE, X, Y)                                                    \
  "fst %%st(7)\n\t"                                                                                        \
  "fadd %%st(" Y "), %%st\n\t"                                                                             \
  "fsts " QV_AT("sum") "\n\t"                                                                              \
  "fstp %%st(0)\n\t"                                                                                       \
  "fldt " QV_AT("ci") "\n\t"                                                                               \
  "fxch %%st(7)\n\t"                                                                                       \
  "movl " QV_AT("sum") ", %k[t1]\n\t"                                                                      \
  "cmpl $" QV_SUM_LOW ", %k[t1]\n\t"                                                                       \
  "jb " RESUME "\n\t"                                                                                      \
  "fstp %%st(0)\n\t"                                                                                       \
  "cmpl $" QV_SUM_HIGH ", %k[t1]\n\t"                                                                      \
  "jbe " EXACT "\n\t"                                                                                      \
  "cmpl $" QV_INFINITY ", %k[t1]\n\t"                                                                      \
  "ja " EXACT "\n\t"                                                                                       \
  QV_COUNT_ITERATIONS(L)                                                                                   \
  "decl %k[t1]\n\t"                                                                                        \
  QV_FINISH(L, "%k[t1]")                                                                                   \
  QV_TAKE(L, X, Y, NONE)                                                                                   \
  "jmp " RESTART "\n\t"

// Runs the lanes until an event (stored in st.event), lanes 0, 1, 2 in turn in each step. Each
// iteration first tests the z it starts from (the squares serve both), then forms z^2 + c in place with
// one register copy, every step rounded to the extended format as the one-pixel loop rounds it. Blocks of
// up to 8 steps, cut so that no lane passes maxCount; at a block's end each lane is checked for a
// repeat, then saves when due. A lane is never checked with no iteration run since its last save (or its
// start, when z = saved = 0): one that takes a column, on entry, at a block's end or within a block, runs
// at least one step before the next block ends.
void runLanes(LaneState& st) {
  std::uint32_t done, inner;
  std::uintptr_t t1, t2;
  __asm__ volatile(
      "movl " QV_AT("doneField") ", %[done]\n\t"
      "fldt " QV_AT("ci") "\n\t"
      "fldt " QV_LANE_AT("y", "2") "\n\t"
      "fldt " QV_LANE_AT("x", "2") "\n\t"
      "fldt " QV_LANE_AT("y", "1") "\n\t"
      "fldt " QV_LANE_AT("x", "1") "\n\t"
      "fldt " QV_LANE_AT("y", "0") "\n\t"
      "fldt " QV_LANE_AT("x", "0") "\n\t"
      "cmpl $0, " QV_LANE_AT("pending", "0") "\n\t"
      "je 10f\n\t"
      QV_TAKE("0", QV_X0_UNDER, QV_Y0_UNDER, "60f")
      "movl $0, " QV_LANE_AT("pending", "0") "\n\t"
      "10:\n\t"
      "cmpl $0, " QV_LANE_AT("pending", "1") "\n\t"
      "je 11f\n\t"
      QV_TAKE("1", QV_X1_UNDER, QV_Y1_UNDER, "61f")
      "movl $0, " QV_LANE_AT("pending", "1") "\n\t"
      "11:\n\t"
      "cmpl $0, " QV_LANE_AT("pending", "2") "\n\t"
      "je 12f\n\t"
      QV_TAKE("2", QV_X2_UNDER, QV_Y2_UNDER, "62f")
      "movl $0, " QV_LANE_AT("pending", "2") "\n\t"

      "12:\n\t"  // a block: inner = min(8, steps left to any lane's maxCount)
      "movl " QV_LANE_AT("limit", "0") ", %k[t1]\n\t"
      "subl %[done], %k[t1]\n\t"
      "movl " QV_LANE_AT("limit", "1") ", %k[t2]\n\t"
      "subl %[done], %k[t2]\n\t"
      "cmpl %k[t1], %k[t2]\n\t"
      "cmovl %k[t2], %k[t1]\n\t"
      "movl " QV_LANE_AT("limit", "2") ", %k[t2]\n\t"
      "subl %[done], %k[t2]\n\t"
      "cmpl %k[t1], %k[t2]\n\t"
      "cmovl %k[t2], %k[t1]\n\t"
      "testl %k[t1], %k[t1]\n\t"
      "jle 68f\n\t"
      "movl $8, %[inner]\n\t"
      "cmpl %[inner], %k[t1]\n\t"
      "cmovl %k[t1], %[inner]\n\t"

      "20:\n\t"  // lane 0: x0 y0 x1 y1 x2 y2 ci
      "fld %%st(1)\n\t"
      "fmul %%st(0), %%st\n\t"  // yy x0 y0
      "fsts " QV_AT("squares") "\n\t"
      "fxch %%st(2)\n\t"
      "fmul %%st(1), %%st\n\t"  // xy x0 yy
      "fxch %%st(1)\n\t"
      "fmul %%st(0), %%st\n\t"  // xx xy yy
      "fsts " QV_AT_K("squares", "4") "\n\t"
      QV_QUICK_TEST("0", "4", "23f")
      "21:\n\t"
      "fsubp %%st, %%st(2)\n\t"  // xy xx-yy (AT&T names the operands of this form reversed)
      "fadd %%st(0), %%st\n\t"
      "fadd %%st(6), %%st\n\t"  // y' xx-yy
      "fxch %%st(1)\n\t"
      "fldt " QV_LANE_AT("cr", "0") "\n\t"
      "faddp\n\t"  // x' y' x1 y1 x2 y2 ci

      "30:\n\t"  // lane 1
      "fld %%st(3)\n\t"
      "fmul %%st(0), %%st\n\t"  // yy1 x0 y0 x1 y1
      "fsts " QV_AT_K("squares", "8") "\n\t"
      "fxch %%st(4)\n\t"
      "fmul %%st(3), %%st\n\t"  // xy1 x0 y0 x1 yy1
      "fxch %%st(3)\n\t"
      "fmul %%st(0), %%st\n\t"  // xx1 x0 y0 xy1 yy1
      "fsts " QV_AT_K("squares", "12") "\n\t"
      QV_QUICK_TEST("8", "12", "33f")
      "31:\n\t"
      "fsubp %%st, %%st(4)\n\t"  // x0 y0 xy1 xx1-yy1
      "fxch %%st(2)\n\t"
      "fadd %%st(0), %%st\n\t"
      "fadd %%st(6), %%st\n\t"  // y1' y0 x0 xx1-yy1
      "fxch %%st(3)\n\t"
      "fldt " QV_LANE_AT("cr", "1") "\n\t"
      "faddp\n\t"        // x1' y0 x0 y1'
      "fxch %%st(2)\n\t"  // x0 y0 x1' y1' x2 y2 ci

      "50:\n\t"  // lane 2
      "fld %%st(5)\n\t"
      "fmul %%st(0), %%st\n\t"  // yy2 x0 y0 x1 y1 x2 y2
      "fsts " QV_AT_K("squares", "16") "\n\t"
      "fxch %%st(6)\n\t"
      "fmul %%st(5), %%st\n\t"  // xy2 x0 y0 x1 y1 x2 yy2
      "fxch %%st(5)\n\t"
      "fmul %%st(0), %%st\n\t"  // xx2 x0 y0 x1 y1 xy2 yy2
      "fsts " QV_AT_K("squares", "20") "\n\t"
      QV_QUICK_TEST("16", "20", "53f")
      "51:\n\t"
      "fsubp %%st, %%st(6)\n\t"  // x0 y0 x1 y1 xy2 xx2-yy2
      "fxch %%st(4)\n\t"
      "fadd %%st(0), %%st\n\t"
      "fadd %%st(6), %%st\n\t"  // y2' y0 x1 y1 x0 xx2-yy2
      "fxch %%st(5)\n\t"
      "fldt " QV_LANE_AT("cr", "2") "\n\t"
      "faddp\n\t"        // x2' y0 x1 y1 x0 y2'
      "fxch %%st(4)\n\t"  // x0 y0 x1 y1 x2' y2' ci
      "incl %[done]\n\t"
      "decl %[inner]\n\t"
      "jnz 20b\n\t"

      QV_REPEAT("0", QV_X0_UNDER, QV_Y0_UNDER, "40f")
      QV_REPEATED("0", QV_X0_UNDER, QV_Y0_UNDER, "60f")
      "jmp 41f\n\t"
      "40:\n\t"
      QV_SAVE("0", QV_X0, QV_Y0, "41f", "44")
      "41:\n\t"
      QV_REPEAT("1", QV_X1_UNDER, QV_Y1_UNDER, "42f")
      QV_REPEATED("1", QV_X1_UNDER, QV_Y1_UNDER, "61f")
      "jmp 43f\n\t"
      "42:\n\t"
      QV_SAVE("1", QV_X1, QV_Y1, "43f", "45")
      "43:\n\t"
      QV_REPEAT("2", QV_X2_UNDER, QV_Y2_UNDER, "46f")
      QV_REPEATED("2", QV_X2_UNDER, QV_Y2_UNDER, "62f")
      "jmp 12b\n\t"
      "46:\n\t"
      QV_SAVE("2", QV_X2, QV_Y2, "12b", "47")
      "jmp 12b\n\t"

      "23:\n\t" QV_DECIDE("0", "21b", "20b", "63f", "60f", QV_X0_UNDER, QV_Y0_UNDER)
      "33:\n\t" QV_DECIDE("1", "31b", "30b", "64f", "66f", QV_X1_UNDER, QV_Y1_UNDER)
      "53:\n\t" QV_DECIDE("2", "51b", "50b", "65f", "67f", QV_X2_UNDER, QV_Y2_UNDER)

      // Leaving in the middle of a step, the lanes before the one that leaves have run it.
      "60:\n\t"
      "movl $0, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "66:\n\t" QV_AHEAD("0")
      "61:\n\t"
      "movl $1, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "67:\n\t" QV_AHEAD("0") QV_AHEAD("1")
      "62:\n\t"
      "movl $2, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "68:\n\t"
      "movl $3, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "63:\n\t"
      "movl $4, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "64:\n\t" QV_AHEAD("0")
      "movl $5, " QV_AT("event") "\n\t"
      "jmp 70f\n\t"
      "65:\n\t" QV_AHEAD("0") QV_AHEAD("1")
      "movl $6, " QV_AT("event") "\n\t"
      "70:\n\t"
      "movl %[done], " QV_AT("doneField") "\n\t"
      "fstpt " QV_LANE_AT("x", "0") "\n\t"
      "fstpt " QV_LANE_AT("y", "0") "\n\t"
      "fstpt " QV_LANE_AT("x", "1") "\n\t"
      "fstpt " QV_LANE_AT("y", "1") "\n\t"
      "fstpt " QV_LANE_AT("x", "2") "\n\t"
      "fstpt " QV_LANE_AT("y", "2") "\n\t"
      "fstp %%st(0)\n\t"
      : [done] "=&r"(done), [inner] "=&r"(inner), [t1] "=&r"(t1), [t2] "=&r"(t2)
      : [s] "r"(&st), [laneSize] "i"(sizeof(Lane)), [ldSize] "i"(sizeof(long double)),
        [cellSize] "i"(sizeof(Cpix)), [x] "i"(offsetof(Lane, x)), [y] "i"(offsetof(Lane, y)),
        [cr] "i"(offsetof(Lane, cr)), [savedX] "i"(offsetof(Lane, savedX)),
        [savedY] "i"(offsetof(Lane, savedY)), [cell] "i"(offsetof(Lane, cell)),
        [base] "i"(offsetof(Lane, base)), [limit] "i"(offsetof(Lane, limit)),
        [due] "i"(offsetof(Lane, due)), [window] "i"(offsetof(Lane, window)),
        [pending] "i"(offsetof(Lane, pending)), [ci] "i"(offsetof(LaneState, ci)),
        [crNext] "i"(offsetof(LaneState, crNext)), [crEnd] "i"(offsetof(LaneState, crEnd)),
        [cellNext] "i"(offsetof(LaneState, cellNext)), [iterations] "i"(offsetof(LaneState, iterations)),
        [doneField] "i"(offsetof(LaneState, done)), [maxCount] "i"(offsetof(LaneState, maxCount)),
        [squares] "i"(offsetof(LaneState, squares)), [sum] "i"(offsetof(LaneState, sum)),
        [event] "i"(offsetof(LaneState, event))
      : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

constexpr int bufferColumns = 256;

// The row through the lanes: the assembly does the work; here the real parts are put in the buffer, and
// the lanes it hands back are finished. When the row has no column left for a lane, the others finish
// alone.
void rowLanesX87(Cpix* cells, int row, int width, int height, long double cx, long double cy, long double zoom,
                 int maxCount, std::uint64_t& iterations) {
  LaneState st{};
  st.ci = pixelToPlane(0, row, width, height, cx, cy, zoom).y;
  st.maxCount = maxCount;
  long double crs[bufferColumns];
  int buffered = 0;
  auto fill = [&] {
    if (buffered == width) return false;
    const int n = std::min(bufferColumns, width - buffered);
    for (int i = 0; i < n; ++i) crs[i] = pixelToPlane(buffered + i, row, width, height, cx, cy, zoom).x;
    st.crNext = crs;
    st.crEnd = crs + n;
    st.cellNext = cells + buffered;
    buffered += n;
    return true;
  };
  auto ran = [&](int l) { return static_cast<int>(st.done - st.lane[l].base); };
  // A lane whose z is untested, or its column again from the start.
  auto finish = [&](int l, bool fromStart) {
    Lane& lane = st.lane[l];
    iterations += static_cast<std::uint64_t>(ran(l));
    lane.cell->count = fromStart ? finishPortable(lane.cr, st.ci, maxCount, 0, 0, 0, iterations)
                                 : finishUntested(lane.cr, st.ci, maxCount, lane.x, lane.y, ran(l), iterations);
    lane.pending = 1;
  };

  fill();
  for (Lane& lane : st.lane) lane.pending = 1;
  for (;;) {
    runLanes(st);
    if (st.event < laneCount) {  // a lane finished and found no column
      st.lane[st.event].pending = 1;
      if (fill()) continue;
      for (int l = 0; l < laneCount; ++l)
        if (!st.lane[l].pending) finish(l, false);
      break;
    }
    if (st.event == atMaxCount) {
      for (int l = 0; l < laneCount; ++l)
        if (ran(l) == maxCount) finish(l, false);
    } else {
      finish(st.event - exactLane0, true);
    }
  }
  iterations += st.iterations;
}

#endif

}  // namespace

namespace {

// Every long double step of a row rounds to the 64-bit significand, to nearest, only under that x87
// precision and rounding control. Threads usually start with it, but nothing makes it so: a host or a
// library may leave 53 bits on a thread, or unmask exceptions that the infinite and NaN points of a row
// would then raise. A row sets its control word on entry and gives the caller's environment back on exit,
// the caller's exception flags included, so the row's own flags never reach the caller.
class ExtendedArithmetic {
 public:
#ifdef QUORVEX_X87_ASM
  ExtendedArithmetic() {
    __asm__ volatile("fnstenv %0" : "=m"(caller));
    const std::uint16_t wanted = static_cast<std::uint16_t>((caller.control & ~controlBits) | rowControl);
    __asm__ volatile("fldcw %0" : : "m"(wanted) : "memory");
  }
  ~ExtendedArithmetic() { __asm__ volatile("fldenv %0" : : "m"(caller) : "memory"); }
  ExtendedArithmetic(const ExtendedArithmetic&) = delete;
  ExtendedArithmetic& operator=(const ExtendedArithmetic&) = delete;

 private:
  // Exception masks (bits 0 to 5), precision (8, 9) and rounding (10, 11).
  static constexpr std::uint16_t controlBits = 0x0f3f;
  // Every exception masked, 64-bit significand, round to nearest.
  static constexpr std::uint16_t rowControl = 0x033f;
  // The x87 environment as fnstenv stores it: the control word first.
  struct Environment {
    std::uint16_t control;
    std::uint8_t rest[26];
  } caller;
#endif
};

}  // namespace

#ifdef QUORVEX_X87_ASM
ExtendedKernel::Kind ExtendedKernel::inUse = Kind::lanesX87;
bool ExtendedKernel::lanesBuilt() { return true; }
#else
ExtendedKernel::Kind ExtendedKernel::inUse = Kind::portable;
bool ExtendedKernel::lanesBuilt() { return false; }
#endif

void ExtendedKernel::row(Kind kind, Cpix* cells, int row, int width, int height, long double cx, long double cy,
                         long double zoom, int maxCount) {
  const ExtendedArithmetic arithmetic;
  std::uint64_t iterations = 0;
#ifdef QUORVEX_X87_ASM
  if (kind == Kind::lanesX87 && maxCount > 0)
    rowLanesX87(cells, row, width, height, cx, cy, zoom, maxCount, iterations);
  else
#endif
    rowPortable(cells, row, width, height, cx, cy, zoom, maxCount, iterations);
  iterationsRun.fetch_add(iterations, std::memory_order_relaxed);
}

std::uint64_t ExtendedKernel::executedIterations() { return iterationsRun.load(std::memory_order_relaxed); }
