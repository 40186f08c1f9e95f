// The engine's two escape paths against the plain reference loops on the same views, one thread each, and
// the engine's scaling over threads. After the benchmark table it prints each figure as "name: value".
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Mandelbrot.h"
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

// Real milliseconds per computation and the counters of every benchmark, by name.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  std::map<std::string, double> realMillis;
  std::map<std::string, std::map<std::string, double>> counters;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double toMillis = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      realMillis[run.run_name.function_name] = run.GetAdjustedRealTime() * toMillis;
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

// Reference and engine on one thread, alternately, so that a change of clock speed or of other load on the
// machine meets both alike; the best processor time of each is kept.
void runRatio(benchmark::State& state, const Path& path, const View& view) {
  Mandelbrot& engine = engineFor(path, view, 1);
  double reference = 1e300;
  double fast = 1e300;
  for (auto _ : state) {
    const double start = threadCpuMillis();
    computeReference(engine, path);
    const double middle = threadCpuMillis();
    computeEngine(engine, path);
    reference = std::min(reference, middle - start);
    fast = std::min(fast, threadCpuMillis() - middle);
  }
  state.counters["reference_ms"] = reference;
  state.counters["engine_ms"] = fast;
  state.counters["ratio"] = reference / fast;
}

void runEngine(benchmark::State& state, const Path& path, const View& view, int cpus) {
  Mandelbrot& engine = engineFor(path, view, cpus);
  for (auto _ : state) computeEngine(engine, path);
}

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
          ->Iterations(3);
      for (int cpus : threadCounts)
        benchmark::RegisterBenchmark(nameOf(path, view, "engine_" + std::to_string(cpus)).c_str(), runEngine, path,
                                     view, cpus)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(path.mpfr ? 0.5 : 1.0)
            ->UseRealTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nthreads_all: %d\n", all);
  for (const Path& path : paths) {
    for (const View& view : views) {
      const std::string ratio = nameOf(path, view, "ratio");
      if (reporter.counters.count(ratio)) {
        auto& figures = reporter.counters[ratio];
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "reference_1").c_str(), figures["reference_ms"]);
        std::printf("%s_ms: %.1f\n", nameOf(path, view, "engine_1").c_str(), figures["engine_ms"]);
        std::printf("%s: %.2f\n", ratio.c_str(), figures["ratio"]);
      }
      const std::string single = nameOf(path, view, "engine_1");
      if (!reporter.realMillis.count(single)) continue;
      for (int cpus : threadCounts) {
        const std::string timed = nameOf(path, view, "engine_" + std::to_string(cpus));
        if (!reporter.realMillis.count(timed)) continue;
        std::printf("%s: %.2f\n", nameOf(path, view, "speedup_" + std::to_string(cpus)).c_str(),
                    reporter.realMillis[single] / reporter.realMillis[timed]);
      }
    }
  }
  reportLargestCanvas(all);
  benchmark::Shutdown();
  return 0;
}
