// The processor count under an affinity mask.
#include <windows.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process limited to the first `limit` processors of this one reports that many (its exit status).
int processorsReportedUnder(int limit) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  if (sched_getaffinity(0, sizeof mine, &mine) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    cpu_set_t limited;
    CPU_ZERO(&limited);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < limit; ++cpu)
      if (CPU_ISSET(cpu, &mine)) CPU_SET(cpu, &limited), ++kept;
    if (sched_setaffinity(0, sizeof limited, &limited) != 0) _exit(255);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    _exit(static_cast<int>(info.dwNumberOfProcessors));
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(SystemInfo, ProcessorCountFollowsTheAffinityMask) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  if (CPU_COUNT(&mine) < 2) GTEST_SKIP() << "needs at least 2 usable processors";
  for (int limit : {1, 2}) EXPECT_EQ(processorsReportedUnder(limit), limit) << "limited to " << limit;
}

}  // namespace
