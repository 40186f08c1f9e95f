#include "RowPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

int RowPool::unitRows(int rows, int threads) {
  const long long divisor = 4LL * std::max(threads, 1);
  return static_cast<int>(std::max<long long>(1, (static_cast<long long>(rows) + divisor - 1) / divisor));
}

void RowPool::run(int rows, int threads, const std::function<void(int)>& rowTask) {
  if (threads <= 1) {
    for (int row = 0; row < rows; ++row) rowTask(row);
    return;
  }
  const long long unit = unitRows(rows, threads);
  std::atomic<long long> nextUnit{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;

  std::function<void(int)> joinChildren;
  auto takeUnits = [&] {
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
      if (!failed.exchange(true)) failure = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
  };

  // The workers start one another as a binary tree (worker i starts 2i + 1 and 2i + 2, the caller being 0),
  // so the last one begins after about log2(threads) thread starts instead of threads - 1 in a row. Each
  // thread joins the ones it started; a slot is written only by its starter.
  std::vector<std::thread> workers(static_cast<std::size_t>(threads));
  std::function<void(int)> startChildren = [&](int parent) {
    for (int child = 2 * parent + 1; child <= 2 * parent + 2 && child < threads; ++child) {
      try {
        workers[static_cast<std::size_t>(child)] = std::thread([&, child] {
          startChildren(child);
          takeUnits();
          joinChildren(child);
        });
      } catch (const std::system_error&) {
        // no more threads to be had: the ones running (and the caller) take every unit anyway
      }
    }
  };
  joinChildren = [&](int parent) {
    for (int child = 2 * parent + 1; child <= 2 * parent + 2 && child < threads; ++child)
      if (workers[static_cast<std::size_t>(child)].joinable()) workers[static_cast<std::size_t>(child)].join();
  };
  startChildren(0);
  takeUnits();
  joinChildren(0);
  if (failure) std::rethrow_exception(failure);
}
