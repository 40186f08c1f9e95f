// PNG writing throughput through Image, row by row as the viewer saves, and the
// peak memory of a 16384 x 16384 save (the writer holds one row, never the picture).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace {

// Rings of a ramped hue around the centre: long smooth runs broken every few pixels,
// much like a coloured escape-time picture.
void ringRow(std::vector<PackedPixel>& row, int side, int y) {
  const long dy = y - side / 2;
  for (int x = 0; x < side; ++x) {
    const long dx = x - side / 2;
    const unsigned hue = static_cast<unsigned>((dx * dx + dy * dy) / (4L * side)) % 768;
    const unsigned up = hue % 256, down = 255 - up;
    row[x] = hue < 256 ? (255u << 16 | up << 8) : hue < 512 ? (down << 16 | 255u << 8 | up) : (down << 8 | 255u);
  }
}

double peakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_PngWrite(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quorvex-bench-" + std::to_string(getpid()) + ".png")).string();
  std::vector<PackedPixel> row(side);
  std::uintmax_t fileBytes = 0;
  for (auto _ : state) {
    Image image;
    image.setWidth(side);
    image.setHeight(side);
    if (image.open(path, "w") != 0) {
      state.SkipWithError("cannot open the output file");
      break;
    }
    for (int y = 0; y < side; ++y) {
      ringRow(row, side, y);
      image.writeRows(row, 1, false);
    }
    image.close();
    fileBytes = std::filesystem::file_size(path);
  }
  std::filesystem::remove(path);
  const auto pixels = static_cast<std::int64_t>(side) * side;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * 3);
  state.counters["fileMiB"] = fileBytes / 1048576.0;
  state.counters["peakRssMiB"] = peakRssMiB();
}

}  // namespace

BENCHMARK(BM_PngWrite)->Arg(1024)->Unit(benchmark::kMillisecond);
// Runs last, so its peak also bounds everything before it.
BENCHMARK(BM_PngWrite)->Arg(16384)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
