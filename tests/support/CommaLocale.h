// A C locale whose decimal point is a comma, for the tests of number texts: what the program writes and reads must
// not change with it. Linux has none built in, so one is made with localedef, once for all test programs of a
// build, in its folder.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Sets LC_NUMERIC to a comma locale; false when the system has none and cannot make one (localedef missing).
inline bool useCommaLocale() {
#ifdef _WIN32
  return std::setlocale(LC_NUMERIC, "German_Germany.1252") || std::setlocale(LC_NUMERIC, "de-DE");
#else
  namespace fs = std::filesystem;
  const fs::path folder = QUORVEX_TEST_LOCALES;
  if (!fs::exists(folder / "comma")) {
    // Made beside and renamed, so test programs started together never see half of it.
    const fs::path source = folder / ("comma-" + std::to_string(::getpid()) + ".def");
    const fs::path made = folder / ("comma-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (std::FILE* out = std::fopen(source.c_str(), "w")) {
      std::fputs("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n", out);
      std::fclose(out);
    }
    const std::string command =
        "localedef -c -f UTF-8 -i " + source.string() + " " + made.string() + " >/dev/null 2>&1";
    (void)std::system(command.c_str());
    fs::remove(source, ignored);
    fs::rename(made, folder / "comma", ignored);
    fs::remove_all(made, ignored);
  }
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "comma") != nullptr;
#endif
}

// Puts the C locale back at the end of a test.
struct CommaLocale {
  const bool there = useCommaLocale();
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
};
