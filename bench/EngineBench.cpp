// The engine's two escape paths against the plain reference loops on the same views, on one thread and on
// all, and the engine's scaling over threads, each pair of computations alternated in one benchmark. After
// the benchmark table it prints each figure as "name: value", with the machine's x87 rate beside them.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ExtendedKernel.h"
#include "Mandelbrot.h"
#include "RowPool.h"
#include "ReferenceEscape.h"

namespace {

struct View {
  const char* name;
  const char* cx;
  const char* cy;
  const char* zoom;
};

const View views[] = {{"default", "0", "0", "1"}, {"boundary", "-0.743643887", "0.131825904", "1e4"}};

constexpr int maxCount = 4000;
constexpr int mpfrBits = 768;

struct Path {
  const char* name;
  int width, height;
  bool mpfr;
};

const Path paths[] = {{"extended", 640, 480, false}, {"mpfr", 160, 120, true}};

// The counters of every benchmark, by name.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  std::map<std::string, std::map<std::string, double>> counters;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      for (const auto& [name, counter] : run.counters) counters[run.run_name.function_name][name] = counter.value;
    }
  }
};

Mandelbrot& engineFor(const Path& path, const View& view, int cpus) {
  static Mandelbrot engine;
  engine.setSize(path.width, path.height);
  engine.setMaxCount(maxCount);
  engine.setCenter(std::make_shared<gmpp::mpf>(std::string(view.cx)), std::make_shared<gmpp::mpf>(std::string(view.cy)));
  engine.setZoom(std::make_shared<gmpp::mpf>(std::string(view.zoom)));
  engine.setCpus(cpus);
  return engine;
}

double threadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void computeReference(Mandelbrot& engine, const Path& path) {
  if (path.mpfr)
    ReferenceEscape::gridMpfr(engine.canvas, mpfrBits, &engine.centerX->value(), &engine.centerY->value(),
                              &engine.zoom->value());
  else
    ReferenceEscape::gridExtended(engine.canvas, engine.centerX->toExtended(),
                                  engine.centerY->toExtended(), engine.zoom->toExtended());
  benchmark::DoNotOptimize(engine.canvas.pix[0][0]);
}

void computeEngine(Mandelbrot& engine, const Path& path) {
  if (path.mpfr)
    engine.calcMpfr();
  else
    engine.calcReal();
  benchmark::DoNotOptimize(engine.canvas.pix[0][0]);
}

double wallMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The reference loops spread over threads by the engine's own row rule, for the all-thread comparison.
void computeReferenceOn(Mandelbrot& engine, const Path& path, int cpus) {
  if (cpus <= 1) return computeReference(engine, path);
  const __mpf_struct cx = engine.centerX->value(), cy = engine.centerY->value(), zoom = engine.zoom->value();
  const long double ex = engine.centerX->toExtended(), ey = engine.centerY->toExtended(),
                    ez = engine.zoom->toExtended();
  RowPool::run(engine.canvas.height, cpus, [&](int row) {
    if (path.mpfr)
      ReferenceEscape::rowMpfr(engine.canvas, row, mpfrBits, &cx, &cy, &zoom);
    else
      ReferenceEscape::rowExtended(engine.canvas, row, ex, ey, ez);
  });
  benchmark::DoNotOptimize(engine.canvas.pix[0][0]);
}

constexpr int rounds = 3;

// Two computations alternately, `rounds` times each, so that a change of clock speed or of other load on
// the machine meets both alike; the best time of each is kept. One thread is timed by its processor time,
// several by the wall clock.
template <class A, class B>
void alternate(benchmark::State& state, bool threadTime, A first, B second, const char* firstName,
               const char* secondName) {
  double bestFirst = 1e300, bestSecond = 1e300;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      const double t0 = threadTime ? threadCpuMillis() : wallMillis();
      first();
      const double t1 = threadTime ? threadCpuMillis() : wallMillis();
      second();
      const double t2 = threadTime ? threadCpuMillis() : wallMillis();
      bestFirst = std::min(bestFirst, t1 - t0);
      bestSecond = std::min(bestSecond, t2 - t1);
    }
  }
  state.counters[firstName] = bestFirst;
  state.counters[secondName] = bestSecond;
  state.counters["ratio"] = bestFirst / bestSecond;
}

// The reference loops against the engine, both on one thread; the extended path also counts the iterations
// that the engine ran, for its rate.
void runRatio(benchmark::State& state, const Path& path, const View& view) {
  Mandelbrot& engine = engineFor(path, view, 1);
  const std::uint64_t before = ExtendedKernel::executedIterations();
  alternate(
      state, true, [&] { computeReference(engine, path); }, [&] { computeEngine(engine, path); }, "reference_ms",
      "engine_ms");
  const double perRun = static_cast<double>(ExtendedKernel::executedIterations() - before) / rounds;
  if (!path.mpfr) state.counters["iterations_per_s"] = perRun / (state.counters["engine_ms"] * 1e-3);
}

// The engine on one thread against the engine on `cpus`.
void runSpeedup(benchmark::State& state, const Path& path, const View& view, int cpus) {
  Mandelbrot& engine = engineFor(path, view, 1);
  alternate(
      state, false,
      [&] {
        engine.setCpus(1);
        computeEngine(engine, path);
      },
      [&] {
        engine.setCpus(cpus);
        computeEngine(engine, path);
      },
      "one_ms", "many_ms");
}

// The reference loops on every thread against the engine on every thread.
void runAllRatio(benchmark::State& state, const Path& path, const View& view, int cpus) {
  Mandelbrot& engine = engineFor(path, view, cpus);
  alternate(
      state, false, [&] { computeReferenceOn(engine, path, cpus); }, [&] { computeEngine(engine, path); },
      "reference_ms", "engine_ms");
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// x87 multiplications per second on one thread: seven independent products at a time, enough to cover the
// latency. On this kind of machine x87 additions share the multiplier's one operation per cycle, so an
// iteration's three multiplications and five additions bound it at an eighth of this.
double x87MultipliesPerSecond() {
  double best = 1e300;
  const int loops = 20000000;
  for (int round = 0; round < 5; ++round) {
    int n = loops;
    const double t0 = threadCpuMillis();
    __asm__ volatile(
        "fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\t"
        "1:\n\t"
        "fmul %%st, %%st(1)\n\tfmul %%st, %%st(2)\n\tfmul %%st, %%st(3)\n\tfmul %%st, %%st(4)\n\t"
        "fmul %%st, %%st(5)\n\tfmul %%st, %%st(6)\n\tfmul %%st, %%st(7)\n\t"
        "decl %0\n\tjnz 1b\n\t"
        "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\t"
        "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\t"
        : "+r"(n)
        :
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    best = std::min(best, threadCpuMillis() - t0);
  }
  return 7.0 * loops / (best * 1e-3);
}
#else
double x87MultipliesPerSecond() { return 0; }
#endif

std::string nameOf(const Path& path, const View& view, const std::string& what) {
  return std::string(path.name) + "_" + view.name + "_" + what;
}

long peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The largest canvas the viewer offers: its grid is 1 GiB, and a computation must add nothing of that order.
void reportLargestCanvas(int cpus) {
  const long before = peakResidentMiB();
  const auto start = std::chrono::steady_clock::now();
  Mandelbrot engine;
  engine.setCpus(cpus);
  engine.setMaxCount(50);
  if (engine.setSize(16384, 16384) != 0) {
    std::printf("largest_canvas: not allocated\n");
    return;
  }
  engine.calcReal();
  const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("largest_canvas_grid_mib: %zu\n", sizeof(Cpix) * 16384 * 16384 / (1024 * 1024));
  std::printf("largest_canvas_peak_rss_growth_mib: %ld\n", peakResidentMiB() - before);
  std::printf("largest_canvas_maxcount50_all_threads_ms: %.0f\n", millis);
}

}  // namespace

int main(int argc, char** argv) {
  gmpp::precisionBits = mpfrBits;
  const int all = Mandelbrot().getTotalCpus();
  std::vector<int> threadCounts{1, 2, 4};
  if (all != 1 && all != 2 && all != 4) threadCounts.push_back(all);

  for (const Path& path : paths) {
    for (const View& view : views) {
      benchmark::RegisterBenchmark(nameOf(path, view, "ratio").c_str(), runRatio, path, view)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
      for (int cpus : threadCounts)
        if (cpus > 1)
          benchmark::RegisterBenchmark(nameOf(path, view, "speedup_" + std::to_string(cpus)).c_str(), runSpeedup,
                                       path, view, cpus)
              ->Unit(benchmark::kMillisecond)
              ->Iterations(1)
              ->UseRealTime();
      benchmark::RegisterBenchmark(nameOf(path, view, "all_ratio").c_str(), runAllRatio, path, view, all)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseRealTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nthreads_all: %d\n", all);
  const double multiplies = x87MultipliesPerSecond();
  const double ceiling = multiplies / 8;
  std::printf("x87_multiplies_per_s_per_thread: %.3g\n", multiplies);
  std::printf("extended_ceiling_iterations_per_s: %.3g\n", ceiling);
  for (const Path& path : paths) {
    for (const View& view : views) {
      auto& ratio = reporter.counters[nameOf(path, view, "ratio")];
      if (!ratio.empty()) {
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "reference_1").c_str(), ratio["reference_ms"]);
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "engine_1").c_str(), ratio["engine_ms"]);
        std::printf("%s: %.2f\n", nameOf(path, view, "ratio").c_str(), ratio["ratio"]);
        if (!path.mpfr && ceiling > 0) {
          std::printf("%s: %.3g\n", nameOf(path, view, "iterations_per_s").c_str(), ratio["iterations_per_s"]);
          std::printf("%s: %.2f\n", nameOf(path, view, "ceiling_fraction").c_str(),
                      ratio["iterations_per_s"] / ceiling);
        }
      }
      for (int cpus : threadCounts) {
        auto& speedup = reporter.counters[nameOf(path, view, "speedup_" + std::to_string(cpus))];
        if (!speedup.empty())
          std::printf("%s: %.2f\n", nameOf(path, view, "speedup_" + std::to_string(cpus)).c_str(), speedup["ratio"]);
      }
      auto& allRatio = reporter.counters[nameOf(path, view, "all_ratio")];
      if (!allRatio.empty()) {
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "reference_all").c_str(), allRatio["reference_ms"]);
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "engine_all").c_str(), allRatio["engine_ms"]);
        std::printf("%s: %.2f\n", nameOf(path, view, "all_ratio").c_str(), allRatio["ratio"]);
      }
    }
  }
  reportLargestCanvas(all);
  benchmark::Shutdown();
  return 0;
}
