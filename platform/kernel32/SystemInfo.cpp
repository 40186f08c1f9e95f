// GetSystemInfo: the processor count of the process's affinity mask.
#include <windows.h>

#include <sched.h>
#include <unistd.h>

#include <cstring>

namespace {

// The processors this process may run on, so a process limited by its affinity mask reports that limit.
DWORD usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<DWORD>(count) : 1;
}

}  // namespace

void WINAPI GetSystemInfo(LPSYSTEM_INFO info) {
  if (info == nullptr) return;
  std::memset(info, 0, sizeof *info);
  const long page = sysconf(_SC_PAGESIZE);
  info->wProcessorArchitecture = 9;  // x64
  info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  info->dwAllocationGranularity = 65536;
  info->dwNumberOfProcessors = usableProcessors();
  info->dwActiveProcessorMask = (info->dwNumberOfProcessors >= 64)
                                    ? ~DWORD_PTR{0}
                                    : ((DWORD_PTR{1} << info->dwNumberOfProcessors) - 1);
}
