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

  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads - 1));
  for (int i = 1; i < threads; ++i) {
    try {
      workers.emplace_back(takeUnits);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running (and the caller) take every unit anyway
    }
  }
  takeUnits();
  for (auto& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}
