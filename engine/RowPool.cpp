// The row pool: workers started for one computation, rows handed out, a failure raised in the caller.
#include "RowPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the threads of one run share. Every worker holds it as well as the caller: a worker tells the caller
// that its loop has ended and then ends on its own, so it may still be exiting after the caller returned.
// The caller waits for loops, not for exits: a thread's exit (its stack handed back, its joiner woken, one
// level of the start tree after another) is no part of the computation. The threads are detached by the
// caller once their loops have ended, not by their starters at once: winpthreads (seen under Wine on two
// processors) now and then loses a thread detached while it is still starting, and its loop never ends.
class Run {
 public:
  Run(int rows, int threads, const std::function<void(int)>& rowTask)
      : rows(rows), threads(threads), unit(RowPool::unitRows(rows, threads)), rowTask(rowTask) {}

  // Starts the threads below `parent` in the start tree (thread i starts 2i + 1 and 2i + 2, the caller being
  // 0), so the last one begins after about log2(threads) thread starts instead of threads - 1 in a row.
  // Any failure to start one (std::system_error, std::bad_alloc from the thread's state) means no more
  // threads for this run: the loops already running, the caller's at least, take every unit anyway.
  static void startChildren(const std::shared_ptr<Run>& run, int parent) {
    for (int child = 2 * parent + 1; child <= 2 * parent + 2 && child < run->threads; ++child) {
      if (run->startFailed.load(std::memory_order_relaxed)) return;
      run->loopStarted();
      try {
        run->workers[child] = std::thread([run, child] {
          startChildren(run, child);
          run->takeUnits();
          run->loopEnded();
        });
      } catch (...) {
        run->startFailed.store(true, std::memory_order_relaxed);
        run->loopEnded();
        return;
      }
    }
  }

  void takeUnits() {
    try {
      while (!stop.load(std::memory_order_relaxed)) {
        const long long first = nextUnit.fetch_add(1) * unit;
        if (first >= rows) {
          stop.store(true, std::memory_order_relaxed);
          break;
        }
        const long long end = std::min<long long>(first + unit, rows);
        for (long long row = first; row < end; ++row) rowTask(static_cast<int>(row));
      }
    } catch (...) {
      stop.store(true, std::memory_order_relaxed);
      const std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
    }
  }

  // The caller's end: once every loop, its own included, has ended, the workers let go and the first
  // failure of a row. Each worker's slot was filled by its starter before that starter's loop ended.
  std::exception_ptr waitForLoops() {
    {
      std::unique_lock<std::mutex> lock(mutex);
      --loops;
      ended.wait(lock, [&] { return loops == 0; });
    }
    for (std::thread& worker : workers)
      if (worker.joinable()) worker.detach();
    return failure;
  }

 private:
  void loopStarted() {
    const std::lock_guard<std::mutex> lock(mutex);
    ++loops;
  }

  // A thread's last touch of the caller's data: rowTask is not called again after this.
  void loopEnded() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (--loops == 0) ended.notify_one();
  }

  const long long rows;
  const int threads;
  const long long unit;
  const std::function<void(int)>& rowTask;
  std::atomic<long long> nextUnit{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> startFailed{false};
  std::mutex mutex;
  std::condition_variable ended;
  int loops = 1;  // loops begun and not yet ended, the caller's included; a starter counts its children
  std::exception_ptr failure;
  std::vector<std::thread> workers = std::vector<std::thread>(threads);  // by start-tree index; 0 is the caller
};

}  // namespace

int RowPool::unitRows(int rows, int threads) {
  const long long divisor = 4LL * std::max(threads, 1);
  return static_cast<int>(std::max<long long>(1, (static_cast<long long>(rows) + divisor - 1) / divisor));
}

void RowPool::run(int rows, int threads, const std::function<void(int)>& rowTask) {
  if (threads <= 1) {
    for (int row = 0; row < rows; ++row) rowTask(row);
    return;
  }
  const auto shared = std::make_shared<Run>(rows, threads, rowTask);
  Run::startChildren(shared, 0);
  shared->takeUnits();
  if (const std::exception_ptr failure = shared->waitForLoops()) std::rethrow_exception(failure);
}
