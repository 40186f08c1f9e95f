// The precision argument: what the entry makes of it, and bad arguments refused by the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramEntry.h"

namespace {

TEST(CommandLine, PrecisionFromUsableArguments) {
  struct Case {
    std::vector<std::string> args;
    int bits;
  };
  const Case cases[] = {
      {{"quorvex"}, 768},
      {{"quorvex", "1024"}, 1024},
      {{"quorvex", "+64"}, 64},
      {{"quorvex", "1"}, 1},
      {{"quorvex", "0"}, 768},
      {{"quorvex", "-5"}, 768},
      {{"quorvex", "-2147483648"}, 768},
      {{"quorvex", "1024", "7"}, 768},
      {{"quorvex", "12x", "7"}, 768},  // with two arguments neither is looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
    EXPECT_EQ(precisionFromArguments(c.args), c.bits);
  }
}

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun runProgram(const std::string& argument) {
  // Named after this process: another test run may be using the same temporary folder.
  const std::string stem = ::testing::TempDir() + "quorvex_" + std::to_string(getpid());
  const std::string out = stem + "_out.txt";
  const std::string err = stem + "_err.txt";
  // A sanitizer build would otherwise end the process at the allocation the program probes with.
  const std::string command = std::string("ASAN_OPTIONS=allocator_may_return_null=1 '") + QUORVEX_EXECUTABLE + "' '" + argument + "' >'" + out + "' 2>'" +
                              err + "' </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

TEST(CommandLine, BadArgumentEndsTheProgramBeforeAnyWindow) {
  const char* cases[] = {
      "12x", "0x40", " 64", "64 ", "", "+", "-", "1.5", "2147483648", "-2147483649",
      // A precision whose numbers cannot be allocated (256 MiB each, over a hundred of them at once):
      // refused before GMP would end the process.
      "2147483647",
  };
  for (const char* argument : cases) {
    SCOPED_TRACE(std::string("argument \"") + argument + "\"");
    const ProgramRun run = runProgram(argument);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(argument), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
