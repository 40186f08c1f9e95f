#include "ExtendedKernel.h"

#include <atomic>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <limits>

#include "PixelToPlane.h"
#include "RepeatWatch.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the extended path needs the 80-bit format with its 64-bit significand");

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUORVEX_PAIR_X87 1
#endif

namespace {

std::atomic<std::uint64_t> iterationsRun{0};

constexpr long double escapeModulus = 1e6L;
// The rounded x'^2 + y'^2 is within a few ulp of |z|^2 and hypotl within one ulp of |z|, so outside this
// band around 10^12 the squares decide as hypotl would; only inside it is hypotl asked.
constexpr long double bandLow = 1e12L * (1.0L - 0x1p-40L);
constexpr long double bandHigh = 1e12L * (1.0L + 0x1p-40L);

bool escapes(long double x, long double y, long double xx, long double yy) {
  const long double squared = xx + yy;
  // A NaN falls through to hypotl, which alone knows hypot(inf, NaN) is inf.
  return !(squared < bandLow) && (squared > bandHigh || std::hypot(x, y) > escapeModulus);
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

#ifdef QUORVEX_PAIR_X87

// Two orbits side by side on one row, so sharing the imaginary part of c. The assembly loop reads and writes
// the lanes' z and reads the rest.
struct PairState {
  long double x[2], y[2];
  long double cr[2], ci;
  long double savedX[2], savedY[2];
  float squared;    // |z|^2 rounded to a float, for the quick escape test
  int blockLength;  // iterations between the checks for a repeat
  int blocks;
  int event;
};

enum PairEvent { ranAll = 0, testLane0 = 1, testLane1 = 2, repeatLane0 = 3, repeatLane1 = 4 };

// The bits of the float 499999997952, the largest below 10^12 (1 - 2^-40) / 2: when both squares of z lie
// below it, |z|^2 lies below the band of escapes(). As unsigned integers the bits of floats >= 0 keep
// their order, and those of a NaN (of either sign) and of infinity lie above.
#define QV_QUICK_LIMIT "0x52e8d4a5"

// One lane's iteration, its x and y at stack positions X and X+1 with the shared ci at position 4, and
// nothing above them: first the quick escape test of z (so each iteration tests the z it starts from, and
// the squares serve both), then z = z^2 + c in place. Every step is rounded to the extended format as the
// one-pixel loop rounds it. X1 = X+1, X3 = X+3; FAIL1 and FAIL2 leave with one and two values pushed.
#define QV_LANE(X1, X3, CR, FAIL1, FAIL2)                                                                    \
  "fld %%st(" X1 ")\n\t"               /* y */                                                             \
  "fmul %%st(0), %%st\n\t"             /* yy */                                                            \
  "fsts %c[squared](%[s])\n\t"                                                                             \
  "cmpl $" QV_QUICK_LIMIT ", %c[squared](%[s])\n\t"                                                        \
  "jae " FAIL1 "\n\t"                                                                                      \
  "fld %%st(" X1 ")\n\t"               /* x yy */                                                          \
  "fmul %%st(0), %%st\n\t"             /* xx yy */                                                         \
  "fsts %c[squared](%[s])\n\t"                                                                             \
  "cmpl $" QV_QUICK_LIMIT ", %c[squared](%[s])\n\t"                                                        \
  "jae " FAIL2 "\n\t"                                                                                      \
  "fsubp %%st, %%st(1)\n\t"            /* xx-yy (AT&T reverses the names) */                               \
  "fldt %c[" CR "](%[s])\n\t"                                                                              \
  "faddp\n\t"                          /* x' */                                                            \
  "fld %%st(" X1 ")\n\t"               /* x x' */                                                          \
  "fmul %%st(" X3 "), %%st\n\t"        /* xy x' */                                                         \
  "fadd %%st(0), %%st\n\t"             /* 2xy x' */                                                        \
  "fadd %%st(6), %%st\n\t"             /* y' x' */                                                         \
  "fstp %%st(" X3 ")\n\t"              /* x' */                                                            \
  "fstp %%st(" X1 ")\n\t"

// Whether a lane's z (at stack positions X and X+1) equals its saved value exactly; unordered (a NaN) is
// not equal.
#define QV_REPEAT(SX, SY, X, X1, NOT, EVENT)                                                                 \
  "fldt %c[" SX "](%[s])\n\t"                                                                              \
  "fucomip %%st(" X "), %%st\n\t"                                                                          \
  "jp " NOT "\n\t"                                                                                         \
  "jne " NOT "\n\t"                                                                                        \
  "fldt %c[" SY "](%[s])\n\t"                                                                              \
  "fucomip %%st(" X1 "), %%st\n\t"                                                                         \
  "jp " NOT "\n\t"                                                                                         \
  "jne " NOT "\n\t"                                                                                        \
  "movl $" EVENT ", %c[event](%[s])\n\t"                                                                   \
  "jmp 7f\n\t"

// Runs up to blocks * blockLength iterations of both lanes, checking for a repeat after each block. Leaves
// early when a lane's z fails the quick escape test (that z untested) or repeats. Returns the iterations
// completed by lane 1; lane 0 has run one more when lane 1 failed its test.
int runPair(PairState& st) {
  int done;
  int inner;
  __asm__ volatile(
      "xorl %[done], %[done]\n\t"
      "fldt %c[ci](%[s])\n\t"
      "fldt %c[y1](%[s])\n\t"
      "fldt %c[x1](%[s])\n\t"
      "fldt %c[y0](%[s])\n\t"
      "fldt %c[x0](%[s])\n\t"  // x0 y0 x1 y1 ci
      "1:\n\t"
      "movl %c[blockLength](%[s]), %[inner]\n\t"
      "2:\n\t" QV_LANE("1", "3", "cr0", "31f", "32f") QV_LANE("3", "5", "cr1", "41f", "42f")
      "incl %[done]\n\t"
      "decl %[inner]\n\t"
      "jnz 2b\n\t" QV_REPEAT("sx0", "sy0", "1", "2", "5f", "3") "5:\n\t"
      QV_REPEAT("sx1", "sy1", "3", "4", "6f", "4") "6:\n\t"
      "decl %c[blocks](%[s])\n\t"
      "jnz 1b\n\t"
      "movl $0, %c[event](%[s])\n\t"
      "jmp 7f\n\t"
      "32:\n\t"  // lane 0 failed, its squares on top
      "fstp %%st(0)\n\t"
      "31:\n\t"
      "fstp %%st(0)\n\t"
      "movl $1, %c[event](%[s])\n\t"
      "jmp 7f\n\t"
      "42:\n\t"  // lane 1 failed
      "fstp %%st(0)\n\t"
      "41:\n\t"
      "fstp %%st(0)\n\t"
      "movl $2, %c[event](%[s])\n\t"
      "7:\n\t"  // x0 y0 x1 y1 ci
      "fstpt %c[x0](%[s])\n\t"
      "fstpt %c[y0](%[s])\n\t"
      "fstpt %c[x1](%[s])\n\t"
      "fstpt %c[y1](%[s])\n\t"
      "fstp %%st(0)\n\t"
      : [done] "=&r"(done), [inner] "=&r"(inner)
      : [s] "r"(&st), [x0] "i"(offsetof(PairState, x[0])), [x1] "i"(offsetof(PairState, x[1])),
        [y0] "i"(offsetof(PairState, y[0])), [y1] "i"(offsetof(PairState, y[1])),
        [cr0] "i"(offsetof(PairState, cr[0])), [cr1] "i"(offsetof(PairState, cr[1])),
        [ci] "i"(offsetof(PairState, ci)), [sx0] "i"(offsetof(PairState, savedX[0])),
        [sx1] "i"(offsetof(PairState, savedX[1])), [sy0] "i"(offsetof(PairState, savedY[0])),
        [sy1] "i"(offsetof(PairState, savedY[1])), [squared] "i"(offsetof(PairState, squared)),
        [blockLength] "i"(offsetof(PairState, blockLength)), [blocks] "i"(offsetof(PairState, blocks)),
        [event] "i"(offsetof(PairState, event))
      : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  return done;
}

constexpr int blockLength = 8;

// The pair's bookkeeping: which column each lane holds and when it saves its z for the repeat check.
// Saved values are compared only at block ends inside the loop, after the lane has run a whole block, so
// a lane that has just started (z = saved = 0) is never taken for a repeat. Only lags that are multiples
// of the block are compared, so a cycle of odd length p needs a window of p blocks: windows of 2 to 16
// blocks ran the fewest iterations on the default view (27.2M, against 28.9M with up to 64 and 29.9M with
// up to 8; the one-pixel loop runs 24.7M).
void rowPairX87(Cpix* cells, int row, int width, int height, long double cx, long double cy, long double zoom,
                int maxCount, std::uint64_t& iterations) {
  PairState st{};
  st.ci = pixelToPlane(0, row, width, height, cx, cy, zoom).y;
  struct Lane {
    int col = -1;  // -1: idle
    int j = 0;
    int sinceSave = 0;
    int window = 0;
  } lanes[2];
  int nextCol = 0;

  auto start = [&](int l) {
    Lane& lane = lanes[l];
    if (nextCol >= width) {
      lane.col = -1;
      return;
    }
    lane.col = nextCol++;
    const PlanePoint c = pixelToPlane(lane.col, row, width, height, cx, cy, zoom);
    st.cr[l] = c.x;
    st.x[l] = st.y[l] = st.savedX[l] = st.savedY[l] = 0;
    lane.j = lane.sinceSave = 0;
    lane.window = 2 * blockLength;
  };
  auto finish = [&](int l, int32_t count) {
    Lane& lane = lanes[l];
    iterations += static_cast<std::uint64_t>(lane.j);
    cells[lane.col].count = count;
    start(l);
  };
  auto finishAlone = [&](int l) {  // z untested
    Lane& lane = lanes[l];
    finish(l, finishUntested(st.cr[l], st.ci, maxCount, st.x[l], st.y[l], lane.j, iterations));
  };

  start(0);
  start(1);
  while (lanes[0].col >= 0 && lanes[1].col >= 0) {
    int run = maxCount;
    for (const Lane& lane : lanes) {
      run = std::min(run, maxCount - lane.j);
      run = std::min(run, lane.window - lane.sinceSave);
    }
    if (run >= blockLength) {
      st.blockLength = blockLength;
      st.blocks = run / blockLength;
    } else {
      st.blockLength = run;
      st.blocks = 1;
    }
    const int done = runPair(st);
    const int event = st.event;
    for (int l = 0; l < 2; ++l) {
      Lane& lane = lanes[l];
      const int ran = done + (l == 0 && event == testLane1 ? 1 : 0);
      lane.j += ran;
      lane.sinceSave += ran;
      if (event == (l == 0 ? repeatLane0 : repeatLane1)) {
        finish(l, NO_ESCAPE);
      } else if (event == (l == 0 ? testLane0 : testLane1) || lane.j == maxCount) {
        finishAlone(l);
      } else if (lane.sinceSave >= lane.window) {
        st.savedX[l] = st.x[l];
        st.savedY[l] = st.y[l];
        lane.sinceSave = 0;
        if (lane.window < 16 * blockLength) lane.window *= 2;
      }
    }
  }
  for (int l = 0; l < 2; ++l)
    while (lanes[l].col >= 0) finishAlone(l);
}

#endif

}  // namespace

#ifdef QUORVEX_PAIR_X87
ExtendedKernel::Kind ExtendedKernel::inUse = Kind::pairX87;
bool ExtendedKernel::pairBuilt() { return true; }
#else
ExtendedKernel::Kind ExtendedKernel::inUse = Kind::portable;
bool ExtendedKernel::pairBuilt() { return false; }
#endif

void ExtendedKernel::row(Kind kind, Cpix* cells, int row, int width, int height, long double cx, long double cy,
                         long double zoom, int maxCount) {
  std::uint64_t iterations = 0;
#ifdef QUORVEX_PAIR_X87
  if (kind == Kind::pairX87 && maxCount > 0)
    rowPairX87(cells, row, width, height, cx, cy, zoom, maxCount, iterations);
  else
#endif
    rowPortable(cells, row, width, height, cx, cy, zoom, maxCount, iterations);
  iterationsRun.fetch_add(iterations, std::memory_order_relaxed);
}

std::uint64_t ExtendedKernel::executedIterations() { return iterationsRun.load(std::memory_order_relaxed); }
