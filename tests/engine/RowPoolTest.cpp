// The row pool: every row once, one thread in order, a failure stopping the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "RowPool.h"

namespace {

TEST(RowPoolTest, UnitSize) {
  const struct {
    int rows, threads, unit;
  } cases[] = {{480, 2, 60}, {480, 3, 40}, {480, 4, 30}, {481, 4, 31}, {5, 8, 1}, {0, 4, 1}, {480, 0, 120}};
  for (const auto& c : cases) EXPECT_EQ(RowPool::unitRows(c.rows, c.threads), c.unit) << c.rows << "/" << c.threads;
}

TEST(RowPoolTest, EveryRowExactlyOnce) {
  const struct {
    int rows, threads;
  } cases[] = {{480, 8}, {7, 3}, {3, 16}, {0, 4}, {1, 2}, {100, 0}, {100, -2}};
  for (const auto& c : cases) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.rows));
    RowPool::run(c.rows, c.threads, [&](int row) { runs[static_cast<std::size_t>(row)]++; });
    for (int row = 0; row < c.rows; ++row) EXPECT_EQ(runs[row], 1) << c.rows << "/" << c.threads << " row " << row;
  }
}

TEST(RowPoolTest, OneThreadRunsInOrderOnTheCaller) {
  std::vector<int> order;
  const auto caller = std::this_thread::get_id();
  // With one thread every row runs on the caller in ascending order, so `order` needs no lock.
  RowPool::run(5, 1, [&](int row) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(row);
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RowPoolTest, FailureInARowIsRaisedInTheCallerAndStopsTheRest) {
  for (int threads : {1, 4}) {
    std::atomic<int> ran{0};
    // The exception from row 3 must reach the caller as the same type, and fewer than 10000 runs
    // shows the remaining rows were dropped, both on one thread and on several.
    EXPECT_THROW(RowPool::run(10000, threads,
                              [&](int row) {
                                ran++;
                                if (row == 3) throw std::runtime_error("row failed");
                              }),
                 std::runtime_error);
    EXPECT_LT(ran.load(), 10000) << threads;
  }
}

// A worker's thread-local object whose destructor, run as the worker exits, holds it until the test lets go.
struct ExitGate {
  static inline std::mutex mutex;
  static inline std::condition_variable changed;
  static inline bool open = false;
  static inline int exited = 0;
  static inline bool timedOut = false;
  ~ExitGate() {
    std::unique_lock<std::mutex> lock(mutex);
    // Waits up to 30 seconds for `open`; a wait that runs out sets timedOut but still counts the
    // exit.
    if (!changed.wait_for(lock, std::chrono::seconds(30), [] { return open; })) timedOut = true;
    ++exited;
    changed.notify_all();
  }
};

TEST(RowPoolTest, ReturnsWhenTheLoopsEndNotWhenTheWorkersExit) {
#ifdef _WIN32
  GTEST_SKIP() << "winpthreads lets a thread go only while no other thread is running its exit";
#endif
  constexpr int threads = 4;
  const auto caller = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<std::thread::id> workers;
  // Every row, the caller's too, waits until each worker has taken one, so that each has an exit to hold up.
  std::atomic<int> ready{0};
  RowPool::run(4 * threads, threads, [&](int) {
    if (std::this_thread::get_id() != caller) {
      // Each worker builds its gate on its first row, and the gate's destructor then holds that
      // worker in its thread exit.
      thread_local ExitGate gate;
      thread_local bool counted = false;
      if (!counted) {
        counted = true;
        const std::lock_guard<std::mutex> lock(mutex);
        workers.push_back(std::this_thread::get_id());
        ready++;
      }
    }
    while (ready < threads - 1) std::this_thread::yield();
  });
  // run has returned, yet no worker may have exited, since each gate is still closed. The gate is
  // then opened and the test waits for every registered worker's exit.
  std::unique_lock<std::mutex> lock(ExitGate::mutex);
  EXPECT_EQ(ExitGate::exited, 0);
  ExitGate::open = true;
  ExitGate::changed.notify_all();
  ExitGate::changed.wait(lock, [&] { return ExitGate::exited == static_cast<int>(workers.size()); });
  // Four threads means the caller plus three workers.
  EXPECT_EQ(workers.size(), static_cast<std::size_t>(threads - 1));
  EXPECT_FALSE(ExitGate::timedOut);
}

}  // namespace
