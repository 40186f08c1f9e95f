// A programming error anywhere in the viewer's own code stops the program with its message on the error
// stream and exit status 1; each case runs in a forked process of its own, which writes the picture file
// that the parent removes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Ccanvas.h"
#include "Image.h"
#include "MainWindow.h"
#include "Split.h"
#include "Win32Frame.h"
#include "WindowMenu.h"
#include "testing/Driver.h"

namespace {

// A name for SCOPED_TRACE, an action run in a forked child, and the text its error stream must
// show.
struct Case {
  const char* name;
  std::function<void()> run;
  const char* message;  // what the error stream must show
};

TEST(ProgrammingErrorDeathTest, StopsWithTheMessageAndStatusOne) {
  // The process id in the name keeps concurrent test runs from sharing one file.
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("quorvex-programming-error-" + std::to_string(::getpid()) + ".png");
  const std::vector<Case> cases = {
      {"row outside the grid", [] { Ccanvas().checkedRow(2); },
       "programming error: Ccanvas: row 2 is not a row of 0 cells"},
      {"rows past the pixel array",
       [&] {
         // Five pixels are fewer than the 3 × 2 = 6 that two rows of three need, which is the
         // overrun named in the message.
         std::vector<PackedPixel> pixels(5);
         Image image;
         image.setWidth(3);
         image.setHeight(2);
         // writeRows is reached only when open returns 0.
         if (image.open(picture.string(), "w") == 0) image.writeRows(pixels, 2, false);
       },
       "programming error: Image::writeRows: 2 rows of 3 pixels reach past an array of 5"},
      {"item into an unknown popup",
       [] {
         // Cases that make windows or menus first construct a Driver inside their own child
         // process.
         platform::testing::Driver driver;
         WindowMenu menu;
         menu.create();
         menu.addItem("Nowhere", 0, "New", 257);
       },
       "programming error: no popup with this caption"},
      {"loop without a main window",
       [] {
         platform::testing::Driver driver;
         // run is called with no main window set.
         Win32Frame().run();
       },
       "programming error: Win32Frame::run without a main window"},
      {"missing child",
       [] {
         platform::testing::Driver driver;
         std::make_shared<Frame>("Parent")->addChild(nullptr, 1, true, true);
       },
       "programming error: addChild without a child"},
      {"missing pane",
       [] {
         platform::testing::Driver driver;
         std::make_shared<Split>("Split", true)->addChild(nullptr, 1, true, true);
       },
       "programming error: Split::addChild without a pane"},
      {"missing status bar",
       [] {
         platform::testing::Driver driver;
         std::make_shared<MainWindow>("Main")->setStatusBar(nullptr, "");
       },
       "programming error: setStatusBar without a status bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_EXIT runs the action in a child process and passes only on exit code 1 with the
    // message matched against its error stream.
    EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), c.message);
  }
  // A child may have written the picture, so the parent removes it once, after every case.
  std::filesystem::remove(picture);
}

}  // namespace
