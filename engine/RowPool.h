// Hands the rows of one computation to the calling thread and a pool of workers made for it.
#pragma once

#include <functional>

class RowPool {
 public:
  // Rows per work unit: ceil(rows / (4 * threads)), at least 1.
  static int unitRows(int rows, int threads);

  // Runs rowTask(row) exactly once for every row in [0, rows). One thread (or fewer, taken as one) runs the
  // rows in order on the caller; otherwise threads - 1 workers and the caller take units from a shared
  // counter. Returns when every thread's loop has ended, without waiting for the workers to exit; the first
  // exception of a row stops the others from taking units and is raised again here.
  static void run(int rows, int threads, const std::function<void(int)>& rowTask);
};
