#include <gtest/gtest.h>

#include <atomic>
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
  RowPool::run(5, 1, [&](int row) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(row);
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RowPoolTest, FailureInARowIsRaisedInTheCallerAndStopsTheRest) {
  for (int threads : {1, 4}) {
    std::atomic<int> ran{0};
    EXPECT_THROW(RowPool::run(10000, threads,
                              [&](int row) {
                                ran++;
                                if (row == 3) throw std::runtime_error("row failed");
                              }),
                 std::runtime_error);
    EXPECT_LT(ran.load(), 10000) << threads;
  }
}

}  // namespace
