// The engine when an allocation fails: a thread that cannot be started, an MPFR row that cannot make its
// kernel. A program of its own, as it replaces the global operator new.
#include <gmp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Mandelbrot.h"
#include "ReferenceEscape.h"
#include "RowPool.h"

namespace {

std::atomic<long> allocations{0};
// The number of allocations still to succeed before one fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

// Makes the allocation `index` (from 1) from now fail, once.
void failAllocation(long index) { allocationsBeforeFailure = index - 1; }

bool nextAllocationFails() {
  long left = allocationsBeforeFailure.load();
  while (left >= 0 && !allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
  }
  return left == 0;
}

// The allocations `task` makes.
template <typename Task>
long allocationsOf(Task&& task) {
  const long before = allocations;
  task();
  return allocations - before;
}

}  // namespace

// The replacements are malloc and free underneath, which GCC takes for a mismatch once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (nextAllocationFails()) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Every thread start of a run made to fail in turn. A start that fails means no more threads: the rows are
// still each run once, and run() returns only after every loop that started has ended (a loop left running
// would write into `runs` after it is gone). Only the run's own state and its threads' slots, made before
// any thread, may fail the run itself, before any row.
TEST(AllocationFailureTest, ThreadStartsThatFail) {
  constexpr int rows = 400;
  constexpr int threads = 8;
  std::vector<std::atomic<int>> warm(1);  // the vector's own allocation, outside the count below
  const long perRun = allocationsOf([&] { RowPool::run(rows, threads, [&](int) { warm[0]++; }); });
  ASSERT_GE(perRun, threads);  // at least one a thread start, as the failures below need
  int failedRuns = 0;
  for (long failing = 1; failing <= perRun; ++failing) {
    std::vector<std::atomic<int>> runs(rows);
    failAllocation(failing);
    try {
      RowPool::run(rows, threads, [&](int row) { runs[static_cast<std::size_t>(row)]++; });
      for (int row = 0; row < rows; ++row)
        ASSERT_EQ(runs[static_cast<std::size_t>(row)], 1) << "allocation " << failing << ", row " << row;
    } catch (const std::bad_alloc&) {
      ++failedRuns;
      for (int row = 0; row < rows; ++row)
        ASSERT_EQ(runs[static_cast<std::size_t>(row)], 0) << "allocation " << failing << ", row " << row;
    }
    allocationsBeforeFailure = -1;
  }
  EXPECT_LE(failedRuns, 2);
}

// GMP's and MPFR's blocks alive now, counted through GMP's memory functions.
std::atomic<long> numberBlocks{0};
void* allocateBlock(std::size_t size) {
  ++numberBlocks;
  return std::malloc(size);
}
void* reallocateBlock(void* p, std::size_t, std::size_t size) { return std::realloc(p, size); }
void freeBlock(void* p, std::size_t) {
  --numberBlocks;
  std::free(p);
}

// A row whose every allocation is made to fail in turn raises bad_alloc and leaves no number behind; the
// next row on the same thread is right.
TEST(AllocationFailureTest, MpfrRowThatThrowsThenAGoodRow) {
  mp_set_memory_functions(allocateBlock, reallocateBlock, freeBlock);
  gmpp::precisionBits = 768;
  Mandelbrot engine;
  ASSERT_EQ(engine.setSize(24, 3), 0);
  engine.setMaxCount(300);
  engine.setCenter(std::make_shared<gmpp::mpf>(std::string("-0.743643887")),
                   std::make_shared<gmpp::mpf>(std::string("0.131825904")));
  engine.setZoom(std::make_shared<gmpp::mpf>(std::string("1e4")));
  Ccanvas expected = engine.canvas;
  ReferenceEscape::gridMpfr(expected, 768, &engine.centerX->value(), &engine.centerY->value(), &engine.zoom->value());
  const auto row = [&](int r) {
    engine.calcRowMpfr(engine.canvas, r, 768, engine.centerX->value(), engine.centerY->value(), engine.zoom->value());
  };
  const long perRow = allocationsOf([&] { row(0); });
  ASSERT_GE(perRow, 1);
  for (long failing = 1; failing <= perRow; ++failing) {
    const long blocks = numberBlocks;
    failAllocation(failing);
    EXPECT_THROW(row(1), std::bad_alloc) << "allocation " << failing;
    allocationsBeforeFailure = -1;
    row(2);
    EXPECT_EQ(numberBlocks, blocks) << "allocation " << failing;
    EXPECT_EQ(engine.canvas.pix[2], expected.pix[2]) << "allocation " << failing;
  }
}

}  // namespace
