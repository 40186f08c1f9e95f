// Feeds files to a fuzzing target without libFuzzer, so the normal test build replays every corpus and
// fixture. Arguments are files or folders (read recursively); a missing one is skipped.
//
// A single allocation above the cap ends the run: a small hostile input must not cost that much.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define QUORVEX_ALLOCATION_CAP_MB 320

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=320:allocator_may_return_null=0"; }
#else
// glibc's own allocator under the standard names, with the cap in front.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
void capAllocation(std::size_t bytes) {
  if (bytes <= std::size_t(QUORVEX_ALLOCATION_CAP_MB) << 20) return;
  std::fprintf(stderr, "allocation of %zu bytes is above the cap of %d MiB\n", bytes, QUORVEX_ALLOCATION_CAP_MB);
  std::abort();
}
}  // namespace

extern "C" void* malloc(std::size_t n) {
  capAllocation(n);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t count, std::size_t n) {
  if (n && count > SIZE_MAX / n) return nullptr;
  capAllocation(count * n);
  return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, std::size_t n) {
  capAllocation(n);
  return __libc_realloc(p, n);
}
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    if (fs::is_directory(arg)) {
      for (const auto& entry : fs::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else if (fs::is_regular_file(arg)) {
      inputs.push_back(arg);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replaying %s\n", input.string().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs replayed\n", inputs.size());
  return inputs.empty() ? 1 : 0;  // no input at all means a corpus went missing
}
