// What the fuzzing targets share: the input as a file for the readers that take a path, and a bound on
// the pixels read from one input, since a small hostile header may declare billions of them.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RowCodecs.h"

namespace fuzz {

constexpr std::size_t pixelBudget = std::size_t(1) << 22;

// A target checks its own rules with this: a broken rule is a finding like a crash.
inline void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", rule);
  std::abort();
}

// One file per process and extension, rewritten for every input.
inline std::string inputFile(const std::uint8_t* data, std::size_t size, const char* extension) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quorvex-fuzz-" + std::to_string(::getpid()) + extension)).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  require(f != nullptr, "the input file can be written");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

inline std::size_t rowsWithinBudget(std::size_t width, std::size_t height) {
  const std::size_t most = pixelBudget / (width ? width : 1);
  return height < most ? height : (most ? most : 1);
}

// The PNG road as the image class drives it: probe, open, every row the budget allows, close.
inline void readPng(const char* path, const std::uint8_t* mem, std::size_t length) {
  std::uint32_t w = 0, h = 0;
  int bpp = 0;
  const int probed = pngProbe(path, &w, &h, &bpp, mem, length);
  PNG_HANDLE* reader = pngOpenRead(path, mem, length);
  if (!reader) return;
  require(probed == 0 && reader->width == static_cast<int>(w), "an opened PNG probes to the same width");
  std::uint32_t* row = new std::uint32_t[w];
  for (std::size_t y = rowsWithinBudget(w, h); y > 0; --y)
    if (pngReadRow(row, reader) != 0) break;
  delete[] row;
  pngCloseRead(reader);
}

}  // namespace fuzz
