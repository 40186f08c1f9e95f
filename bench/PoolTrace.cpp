// Where the wall time of one extended computation on several threads goes. For each computation it records,
// counted from the call: when each thread took its first row and ended its last, how long the call took
// past the last row, and the page faults; it replays the unit rule on the row costs just measured, once
// with every thread there from the start and once with the measured starts, to split the lost time into
// late start and uneven units. Last, the pool alone on rows that cost nothing.
// Usage: pool_trace [threads (default: all)] [computations per view (default: 15)]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Mandelbrot.h"
#include "RowPool.h"

namespace {

long long nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One computation's record: the threads in the order they took their first row, and each row's times.
struct Trace {
  struct Thread {
    long long first = 0, last = 0, busy = 0;
  };
  int generation = 0;
  std::atomic<int> threads{0};
  std::vector<Thread> thread;
  std::vector<long long> rowCost;
  std::vector<int> rowThread;
  long long entry = 0;

  void begin(int rows, int maxThreads) {
    ++generation;
    threads = 0;
    thread.assign(static_cast<std::size_t>(maxThreads), Thread{});
    rowCost.assign(static_cast<std::size_t>(rows), 0);
    rowThread.assign(static_cast<std::size_t>(rows), -1);
    entry = nowNs();
  }

  // This thread's index in the computation, taken at its first row.
  int slot() {
    thread_local int seen = 0, index = 0;
    if (seen != generation) {
      seen = generation;
      index = threads.fetch_add(1);
    }
    return index;
  }

  void row(int row, long long start, long long end) {
    const int t = slot();
    Thread& th = thread[static_cast<std::size_t>(t)];
    if (th.first == 0) th.first = start;
    th.last = end;
    th.busy += end - start;
    rowCost[static_cast<std::size_t>(row)] = end - start;
    rowThread[static_cast<std::size_t>(row)] = t;
  }
};

Trace trace;

class TracedEngine : public Mandelbrot {
 public:
  void calcRowReal(Ccanvas& grid, int row, long double cx, long double cy, long double zoom) const override {
    const long long start = nowNs();
    Mandelbrot::calcRowReal(grid, row, cx, cy, zoom);
    trace.row(row, start, nowNs());
  }
};

// The end of the last unit when threads that join at `starts` take units of `unit` rows greedily.
long long replay(const std::vector<long long>& rowCost, int unit, std::vector<long long> starts) {
  const int rows = static_cast<int>(rowCost.size());
  for (int first = 0; first < rows; first += unit) {
    auto next = std::min_element(starts.begin(), starts.end());
    for (int r = first; r < std::min(first + unit, rows); ++r) *next += rowCost[static_cast<std::size_t>(r)];
  }
  return *std::max_element(starts.begin(), starts.end());
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Figures of every computation, printed as median, best and worst.
struct Figures {
  std::vector<std::pair<std::string, std::vector<double>>> rows;
  void add(const std::string& name, double value) {
    for (auto& [n, values] : rows)
      if (n == name) return values.push_back(value);
    rows.push_back({name, {value}});
  }
  void print() const {
    std::printf("  %-40s %10s %10s %10s\n", "", "median", "min", "max");
    for (const auto& [name, values] : rows)
      std::printf("  %-40s %10.3f %10.3f %10.3f\n", name.c_str(), median(values),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
  }
};

void traceView(const char* name, const char* cx, const char* cy, const char* zoom, int threads, int computations) {
  TracedEngine engine;
  engine.setSize(640, 480);
  engine.setMaxCount(4000);
  engine.setCenter(std::make_shared<gmpp::mpf>(std::string(cx)), std::make_shared<gmpp::mpf>(std::string(cy)));
  engine.setZoom(std::make_shared<gmpp::mpf>(std::string(zoom)));
  engine.setCpus(threads);
  const int rows = engine.getHeight();
  const int unit = RowPool::unitRows(rows, threads);
  Figures f;
  trace.begin(rows, threads);
  engine.calcReal();  // the first computation also makes the grid's pages
  for (int c = 0; c < computations; ++c) {
    trace.begin(rows, threads);
    const long faults = minorFaults();
    engine.calcReal();
    const long long exit = nowNs();
    const long faulted = minorFaults() - faults;
    const int ran = trace.threads.load();
    const double wall = static_cast<double>(exit - trace.entry) * 1e-6;
    std::vector<double> workerStarts;
    long long lastEnd = 0, busy = 0, startIdle = 0;
    std::vector<long long> starts;
    for (int t = 0; t < ran; ++t) {
      const Trace::Thread& th = trace.thread[static_cast<std::size_t>(t)];
      lastEnd = std::max(lastEnd, th.last);
      busy += th.busy;
      startIdle += th.first - trace.entry;
      starts.push_back(th.first - trace.entry);
    }
    long long endIdle = 0;
    for (int t = 0; t < ran; ++t) endIdle += lastEnd - trace.thread[static_cast<std::size_t>(t)].last;
    std::vector<long long> sorted = starts;
    std::sort(sorted.begin(), sorted.end());
    // Threads that never took a row start when the computation ends, as far as the replay goes.
    while (static_cast<int>(starts.size()) < threads) starts.push_back(exit - trace.entry);
    const long long ideal = replay(trace.rowCost, unit, std::vector<long long>(static_cast<std::size_t>(threads), 0));
    const long long withStarts = replay(trace.rowCost, unit, starts);
    f.add("wall_ms", wall);
    f.add("threads_that_ran_rows", ran);
    f.add("first_row_of_first_thread_ms", static_cast<double>(sorted.front()) * 1e-6);
    f.add("first_row_of_last_thread_ms", static_cast<double>(sorted.back()) * 1e-6);
    f.add("start_idle_thread_ms (sum)", static_cast<double>(startIdle) * 1e-6);
    f.add("end_idle_thread_ms (sum, before last row)", static_cast<double>(endIdle) * 1e-6);
    f.add("last_row_end_to_return_ms", static_cast<double>(exit - lastEnd) * 1e-6);
    f.add("busy_fraction", static_cast<double>(busy) * 1e-6 / (threads * wall));
    f.add("replay_free_start_ms", static_cast<double>(ideal) * 1e-6);
    f.add("replay_measured_starts_ms", static_cast<double>(withStarts) * 1e-6);
    f.add("row_ms_sum / threads", static_cast<double>(busy) * 1e-6 / threads);
    f.add("minor_faults", static_cast<double>(faulted));
  }
  std::printf("%s view, 640x480, maxCount 4000, %d threads, units of %d rows, %d computations:\n", name, threads,
              unit, computations);
  f.print();
}

// The pool on rows of a fixed 100 us: its own overhead against a perfect spread, and the start of each thread.
void tracePoolAlone(int threads, int computations) {
  const int rows = 4 * threads;
  constexpr long long rowNs = 100000;
  Figures f;
  for (int c = 0; c < computations; ++c) {
    trace.begin(rows, threads);
    RowPool::run(rows, threads, [&](int row) {
      const long long start = nowNs();
      while (nowNs() < start + rowNs) {
      }
      trace.row(row, start, nowNs());
    });
    const long long exit = nowNs();
    long long lastStart = 0, lastEnd = 0;
    for (int t = 0; t < trace.threads; ++t) {
      lastStart = std::max(lastStart, trace.thread[static_cast<std::size_t>(t)].first);
      lastEnd = std::max(lastEnd, trace.thread[static_cast<std::size_t>(t)].last);
    }
    f.add("threads_that_ran_rows", trace.threads.load());
    f.add("run_ms - perfect spread", static_cast<double>(exit - trace.entry - rows * rowNs / threads) * 1e-6);
    f.add("first_row_of_last_thread_ms", static_cast<double>(lastStart - trace.entry) * 1e-6);
    f.add("last_row_end_to_return_ms", static_cast<double>(exit - lastEnd) * 1e-6);
  }
  std::printf("the pool alone, %d threads, %d rows of 100 us, %d runs:\n", threads, rows, computations);
  f.print();
}

}  // namespace

int main(int argc, char** argv) {
  gmpp::precisionBits = 768;
  const int threads = argc > 1 ? std::atoi(argv[1]) : Mandelbrot().getTotalCpus();
  const int computations = argc > 2 ? std::atoi(argv[2]) : 15;
  std::printf("load average: ");
  if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
    char text[128] = {};
    if (std::fgets(text, sizeof text, load)) std::printf("%s", text);
    std::fclose(load);
  }
  traceView("default", "0", "0", "1", threads, computations);
  traceView("boundary", "-0.743643887", "0.131825904", "1e4", threads, computations);
  tracePoolAlone(threads, 10 * computations);
  return 0;
}
