// A save onto a file that may not be written in place, in a folder that would let it be replaced.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "Fixtures.h"
#include "Image.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;
constexpr int rightsKept = 125;  // the child could not give up root's rights

// Runs `body` in a child process as an ordinary user: root may write into any file, so a file that may not be
// written needs a process without root's rights. The child's exit status is body's result.
int asOrdinaryUser(const std::function<int()>& body, std::string& why) {
  std::fflush(nullptr);
  int report[2];
  if (pipe(report) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
                           setresuid(nobody, nobody, nobody) != 0)) {
      const char* reason = std::strerror(errno);
      (void)!write(report[1], reason, std::strlen(reason));
      _exit(rightsKept);
    }
    _exit(body());
  }
  close(report[1]);
  char reason[200] = {};
  (void)!read(report[0], reason, sizeof reason - 1);
  close(report[0]);
  why = reason;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(Image, AFileThatMayNotBeWrittenIsNotReplacedThoughItsFolderTakesNewFiles) {
  TempDir dir;
  const std::string old = dir.file("old.png");
  const Bytes oldBytes(5000, 0x3C);
  writeFile(old, oldBytes);
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (geteuid() == 0) {
    // The folder and the file become the ordinary user's: the folder writable, the file read-only.
    ASSERT_EQ(chown(fs::path(old).parent_path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(old.c_str(), nobody, nobody), 0);
  }
  std::vector<PackedPixel> pixels(16 * 16, 0x00204060);
  const auto save = [&](const std::string& path) {
    Image image;
    image.setWidth(16);
    image.setHeight(16);
    if (image.open(path, "w") != 0) return image.getError().value();
    const int written = image.writeRows(pixels, 16, false);
    return image.close() == 0 && written == 0 ? 0 : 200;
  };
  std::string why;
  const int result = asOrdinaryUser(
      [&] {
        // A new file in the same folder is saved: replacing the old one by renaming would succeed too.
        if (save(dir.file("new.png")) != 0) return 201;
        return save(old);
      },
      why);
  if (result == rightsKept) GTEST_SKIP() << "this process, run as root, cannot become another user: " << why;
  EXPECT_EQ(result, EACCES) << "the save is refused with the reason the file gives";
  EXPECT_TRUE(readFile(old) == oldBytes) << "the old file as it was";
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"new.png", "old.png"})) << "no temporary file is left";
}

}  // namespace
#endif
