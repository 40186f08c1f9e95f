// The PNG reader on data in memory: nothing may be read beyond its end.
#include <vector>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that a read past it is an overflow the sanitizer sees.
  const std::vector<std::uint8_t> bytes(data, data + size);
  fuzz::readPng(nullptr, bytes.empty() ? data : bytes.data(), bytes.size());
  return 0;
}
