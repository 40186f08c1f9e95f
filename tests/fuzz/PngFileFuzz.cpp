// The PNG reader on a file.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::inputFile(data, size, ".png");
  fuzz::readPng(path.c_str(), nullptr, 0);
  return 0;
}
