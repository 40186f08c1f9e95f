// The viewer end to end on the headless backend: the test acts on the program's windows as a user would.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "Image.h"
#include "Probe.h"
#include "ViewerFixture.h"
#include "shell/FileDialog.h"
#include "testing/GdiCount.h"

namespace {

// Prefixed with this process: another test run may be using the same temporary folder.
std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

int barPosition(HWND hwnd, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(hwnd, bar, &info);
  return info.nPos;
}

// The picture a PNG file holds, as packed pixels.
std::vector<PackedPixel> readPng(const std::string& path, int& width, int& height) {
  Image image;
  width = height = 0;
  if (image.open(path, "r") != 0) return {};
  width = image.getWidth();
  height = image.getHeight();
  std::vector<uint32_t> rows = image.readRows(height, true);  // red and blue back into PackedPixel order
  image.close();
  for (uint32_t& p : rows) p &= 0xFFFFFF;
  return rows;
}

TEST_F(ViewerTest, FirstPictureIsTheEngineColouringOfTheDefaultView) {
  const std::vector<PackedPixel> expected = expectedPicture({});
  EXPECT_EQ(picture().getImageWidth(), 640);
  EXPECT_EQ(picture().getImageHeight(), 480);
  ASSERT_EQ(bitmapWords(), expected);

  // And on screen: the top-left of the picture, unscrolled, one pixel per pixel.
  const platform::testing::Snapshot screen = driver.snapshot(window->getHwnd());
  const RECT frame = driver.clientRect(picture().getHwnd());
  const RECT top = driver.windowRect(window->getHwnd());
  for (POINT p : {POINT{0, 0}, POINT{200, 100}, POINT{470, 60}})
    EXPECT_EQ(screen.at(frame.left - top.left + p.x, frame.top - top.top + p.y),
              expected[static_cast<std::size_t>(p.y * 640 + p.x)])
        << p.x << ", " << p.y;
}

TEST_F(ViewerTest, PressAndDragPutThePlanePointIntoTheCentreFields) {
  const std::vector<PackedPixel> before = bitmapWords();
  const HWND frame = picture().getHwnd();
  pressAt(frame, 320, 100);
  EXPECT_EQ(editText(SubPanel1::OX), gmpp::mpf(0).toString());
  EXPECT_EQ(spin(SubPanel1::OY)->getValue()->toString(), gmpp::mpf(-0.875).toString());
  moveTo(frame, 0, 0);
  EXPECT_EQ(spin(SubPanel1::OX)->getValue()->toString(), gmpp::mpf(-2.0).toString());
  EXPECT_EQ(spin(SubPanel1::OY)->getValue()->toString(), gmpp::mpf(-1.5).toString());
  releaseAt(frame, 0, 0);
  EXPECT_EQ(bitmapWords(), before);  // nothing is computed until ReCalc

  // A view near the edge of the plane: the picked point is held at 5.
  picture().setViewDouble(4.5, -4.5, 1);
  pressAt(frame, 600, 0, MouseButton::Right);
  releaseAt(frame, 600, 0, MouseButton::Right);
  EXPECT_EQ(editText(SubPanel1::OX), gmpp::mpf(5.0).toString());
  EXPECT_EQ(editText(SubPanel1::OY), gmpp::mpf(-5.0).toString());
}

TEST_F(ViewerTest, EveryPressAndMoveWhileHeldSendsOnePick) {
  auto counter = std::make_shared<Probe>("PickCounter", "PickCounter");
  const auto picks = [&] { return std::ranges::count(counter->commands, POINT_PICKED); };
  ASSERT_EQ(counter->create(0, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr), 0);
  picture().setNotifyTarget(counter);
  const HWND frame = picture().getHwnd();
  moveTo(frame, 5, 5);  // before any button: event 0, nothing picked
  EXPECT_EQ(picks(), 0);
  pressAt(frame, 10, 10);
  for (int x : {20, 30, 40}) moveTo(frame, x, 10);
  releaseAt(frame, 40, 10);
  moveTo(frame, 50, 10);
  EXPECT_EQ(picks(), 4);
  // The last pick is the point of the last move while held: column 40 of 640 at zoom 1.
  EXPECT_EQ(picture().clickedX->toString(), gmpp::mpf(-1.75).toString());
  picture().setNotifyTarget(panel().subPanel1);
  DestroyWindow(counter->getHwnd());
}

// A press cut off by the loss of the mouse (another program taking the keyboard, another window taking the
// capture, the program letting it go) ends there: moves later, with no button held, pick nothing.
TEST_F(ViewerTest, APressEndsWhenThePictureLosesTheMouse) {
  const HWND frame = picture().getHwnd();
  const HWND main = window->getHwnd();
  const std::vector<std::pair<const char*, std::function<void()>>> losses{
      {"another program takes the keyboard",
       [&] {
         driver.switchAway();
         driver.switchBackTo(main);
       }},
      {"another window takes the capture", [&] { SetCapture(strip()); }},
      {"the capture is let go", [] { ReleaseCapture(); }},
  };
  const auto centre = [&] {
    return std::pair{spin(SubPanel1::OX)->getValue()->toString(), spin(SubPanel1::OY)->getValue()->toString()};
  };
  for (const auto& [what, lose] : losses) {
    SCOPED_TRACE(what);
    pressAt(frame, 320, 100);
    moveTo(frame, 0, 0);
    const auto picked = centre();
    ASSERT_EQ(picked.first, gmpp::mpf(-2.0).toString());
    lose();
    driver.pump();
    EXPECT_NE(GetCapture(), frame);
    ReleaseCapture();  // whoever took it: the moves then reach the picture
    moveTo(frame, 320, 240);
    EXPECT_EQ(centre(), picked);
    // The next press picks at once.
    pressAt(frame, 320, 240);
    EXPECT_EQ(centre(), (std::pair{gmpp::mpf(0).toString(), gmpp::mpf(0).toString()}));
    releaseAt(frame, 320, 240);
  }
}

TEST_F(ViewerTest, ColourStepAndPhaseRecolourTheSameCounts) {
  const Ccanvas countsBefore = panel().engine->getCanvas();
  typeInto(SubPanel1::COLORSTEP, "3");
  const HWND arrows = GetDlgItem(control(SubPanel1::COLORPHASE), Spin::UPDOWN);
  driver.click(arrows, POINT{6, 3});  // the up arrow
  driver.pump();
  EXPECT_EQ(editText(SubPanel1::COLORPHASE), "1");

  Coloring expected;
  expected.setStep(3);
  expected.setPhase(1);
  expected.paint(countsBefore);
  EXPECT_EQ(bitmapWords(), expected.getPixels());
  EXPECT_EQ(panel().engine->getCanvas().pix, countsBefore.pix) << "recolouring must not recompute";
}

TEST_F(ViewerTest, ColourPhaseIsHeldAtTheLastDistinctPhase) {
  typeInto(SubPanel1::COLORPHASE, "1536");
  EXPECT_EQ(editText(SubPanel1::COLORPHASE), "1535");
  EXPECT_EQ(panel().coloring->getPhase(), 1535);
}

TEST_F(ViewerTest, NewCanvasSavesThePreviousPictureUntilTheNextColouring) {
  const std::vector<PackedPixel> first = bitmapWords();
  ASSERT_EQ(panel().newCanvas(200, 150), 0);
  EXPECT_EQ(bitmapWords(), std::vector<PackedPixel>(200 * 150, 0));  // black at the new size

  const std::string path = tempPath("viewer_previous.png");
  EXPECT_EQ(panel().savePng(path), 0);
  int w = 0, h = 0;
  EXPECT_EQ(readPng(path, w, h), first);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);

  typeInto(SubPanel1::COLORSTEP, "10");  // a recolour of the all no-escape grid
  EXPECT_EQ(panel().savePng(path), 0);           // overwrites
  EXPECT_EQ(readPng(path, w, h), std::vector<PackedPixel>(200 * 150, 0));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
}

TEST_F(ViewerTest, SaveWritesPngForAPngEndingInAnyCase) {
  const std::string png = tempPath("viewer_upper.PNG");
  EXPECT_EQ(panel().savePng(png), 0);
  int w = 0, h = 0;
  EXPECT_EQ(readPng(png, w, h), bitmapWords());
}

TEST_F(ViewerTest, WithoutABitmapNothingIsWrittenThroughThePicture) {
  picture().setImageSize(0, 0);
  ASSERT_EQ(picture().getBits(), nullptr);
  typeInto(SubPanel1::COLORSTEP, "7");  // recolours a 640 × 480 picture with nowhere to go
  EXPECT_EQ(panel().coloring->getStep(), 7);
  EXPECT_EQ(picture().getBits(), nullptr);

  // A smaller bitmap takes only its own words of a larger picture.
  picture().setImageSize(20, 10);
  picture().setPixels(panel().coloring->getPixels());
  EXPECT_EQ(bitmapWords(), std::vector<PackedPixel>(panel().coloring->getPixels().begin(),
                                                    panel().coloring->getPixels().begin() + 200));
}

// An engine whose grid takes any size without allocating, so that the bitmap is what cannot be made.
class CheapSizeEngine : public Mandelbrot {
 public:
  int setSizeWith(int w, int h, const std::function<bool()>& alongside) override {
    const Ccanvas before = canvas;
    canvas.width = w;
    canvas.height = h;
    if (alongside()) return 0;
    canvas = before;
    return -1;
  }
};

// An engine whose grid cannot take a new size.
class FullMemoryEngine : public Mandelbrot {
 public:
  int setSizeWith(int, int, const std::function<bool()>&) override { return -1; }
};

TEST_F(ViewerTest, NewCanvasThatCannotBeMadeLeavesCanvasAndPicture) {
  const std::vector<PackedPixel> picture0 = bitmapWords();
  const Ccanvas counts = panel().engine->getCanvas();

  auto cheap = std::make_shared<CheapSizeEngine>();
  cheap->canvas = counts;
  panel().engine = cheap;
  const std::vector<PackedPixel> pixels0 = panel().coloring->getPixels();
  EXPECT_EQ(panel().newCanvas(40000, 30000), -1);  // a 4.8 GB bitmap is refused
  EXPECT_EQ(cheap->canvas.width, 640);
  EXPECT_EQ(cheap->canvas.height, 480);
  EXPECT_EQ(cheap->canvas.pix, counts.pix);
  EXPECT_EQ(bitmapWords(), picture0);
  EXPECT_EQ(panel().coloring->getPixels(), pixels0);
  EXPECT_EQ(panel().coloring->getPixels().capacity(), pixels0.size()) << "the refused size's room is given back";

  auto full = std::make_shared<FullMemoryEngine>();
  full->canvas = counts;
  panel().engine = full;
  EXPECT_EQ(panel().newCanvas(300, 200), -1);
  EXPECT_EQ(full->canvas.pix, counts.pix);
  EXPECT_EQ(picture().getImageWidth(), 640);
  EXPECT_EQ(bitmapWords(), picture0);
}

// A canvas of three large arrays (the engine's grid, the colouring's pixels, the bitmap) of 64 MiB each.
constexpr int LARGE = 4096;
constexpr std::size_t ARRAY_BYTES = std::size_t{4} * LARGE * LARGE;

// Every file under a folder with its size and a digest of its bytes (a link as where it points), to see
// that nothing changed.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink())
      contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    else if (entry.is_regular_file()) {
      const std::string bytes = (std::ostringstream() << std::ifstream(entry.path(), std::ios::binary).rdbuf()).str();
      contents[name] = std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>()(bytes));
    } else {
      contents[name] = "folder";
    }
  }
  return contents;
}

TEST_F(ViewerTest, AFailedSaveSaysWhyAndLeavesEveryFileAsItWas) {
  namespace fs = std::filesystem;
  const fs::path folder = tempPath("viewer_failing_saves");
  fs::remove_all(folder);
  fs::create_directories(folder / "readonly");
  const std::string oldPicture(35000, 'p');  // what a save must never destroy
  for (const char* name : {"old.png", "old.bmp", "readonly/old.png"}) std::ofstream(folder / name) << oldPicture;
  fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::create_symlink("/dev/full", folder / "full.png");

  const std::string onlyPng = "Only .png files are saved.";
  struct Case {
    const char* name;
    fs::path path;
    std::string reason;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool unprivileged = false;  // folder permissions bind only a user without root's rights
  };
  const Case cases[] = {
      {"a folder that does not exist", folder / "missing" / "picture.png", "No such file or directory."},
      {"a read-only folder", folder / "readonly" / "old.png", "Permission denied.", RLIM_INFINITY, true},
      {"a link to a full device", folder / "full.png", "No space left on device."},
      {"the file size limit", folder / "old.png", "File too large.", 20000},
      {"a name without the PNG ending", folder / "old.bmp", onlyPng},
      {"a JPEG name", folder / "photo.jpg", onlyPng},
      {"an over-long name", folder / (std::string(300, 'n') + ".png"), "File name too long."},
  };
  const std::map<std::string, std::string> before = folderContents(folder);
  const std::string good = tempPath("viewer_after_a_failed_save.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(good);
    EXPECT_EQ(inChild([&] {
      Findings f;
      rlimit limit{c.fileSizeLimit, RLIM_INFINITY};
      f.check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "the file size limit is set");
      if (c.unprivileged && geteuid() == 0) f.check(setgid(65534) == 0 && setuid(65534) == 0, "root's rights given up");
      Box seen;
      HWND owner = nullptr;
      driver.then([&] { owner = GetWindow(platform::testing::openMessageBox(), GW_OWNER); });
      answerBox(seen, IDOK);
      f.check(panel().savePng(c.path.string()) == -1, "the save fails");
      f.check(owner == window->getHwnd(), "the box is the main window's");
      f.check(seen.caption == "Save", "the box is the save's");
      f.check(seen.text == "Could not save \"" + c.path.string() + "\".\n" + c.reason, seen.text.c_str());
      limit.rlim_cur = RLIM_INFINITY;  // room again, as when the user has freed the disk
      f.check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "the file size limit is lifted");
      f.check(panel().savePng(good) == 0, "the next save writes");
      return f.failed;
    }), "");
    EXPECT_EQ(folderContents(folder), before) << "every file as it was, and nothing beside them";
    int w = 0, h = 0;
    EXPECT_EQ(readPng(good, w, h), bitmapWords());
  }
  fs::permissions(folder / "readonly", fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(folder);
  fs::remove(good);
}

TEST_F(ViewerTest, NewCanvasIsRefusedUnlessAllThreeOfItsArraysFit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a failed allocation";
#else
  const Ccanvas counts = panel().engine->getCanvas();
  const std::vector<PackedPixel> picture0 = bitmapWords();
  const std::vector<PackedPixel> pixels0 = panel().coloring->getPixels();
  const std::string path = tempPath("viewer_refused.png");
  // Room for the grid alone, then for the grid and one array more: the pixels, then the bitmap are missing.
  for (const double arrays : {1.5, 2.5}) {
    SCOPED_TRACE(arrays);
    std::filesystem::remove(path);
    EXPECT_EQ(inChildWithin(static_cast<std::size_t>(arrays * ARRAY_BYTES), [&] {
      Findings f;
      f.check(panel().newCanvas(LARGE, LARGE) == -1, "the size is refused");
      f.check(panel().engine->getWidth() == 640 && panel().engine->getHeight() == 480, "the canvas keeps its size");
      f.check(panel().engine->getCanvas().pix == counts.pix, "the canvas keeps its counts");
      f.check(bitmapWords() == picture0, "the picture stays");
      f.check(panel().coloring->getPixels() == pixels0, "the colouring keeps its picture");
      f.check(panel().coloring->getPixels().capacity() == pixels0.size(), "the colouring keeps no room for it");
      f.check(recalc().caption == "Elaps Time", "ReCalc still runs");
      f.check(panel().savePng(path) == 0, "a save still writes");
      return f.failed;
    }), "");
    int w = 0, h = 0;
    EXPECT_EQ(readPng(path, w, h), picture0);
  }
#endif
}

TEST_F(ViewerTest, AnAcceptedCanvasComputesRecoloursAndSavesAndASmallerOneGivesItsMemoryBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a failed allocation and holds freed memory back";
#else
  typeInto(SubPanel1::OX, "4");  // every point escapes within a few iterations: the large canvas computes quickly
  const std::string path = tempPath("viewer_large.png");
  std::filesystem::remove(path);
  // Room for the three arrays and one more for everything else the computation, the boxes and the save use.
  EXPECT_EQ(inChildWithin(4 * ARRAY_BYTES, [&] {
    // The heap gives nothing back on its own, as when blocks made later sit above the freed rows.
    mallopt(M_TRIM_THRESHOLD, -1);
    Findings f;
    const auto shown = [&] {
      const std::vector<PackedPixel>& pixels = panel().coloring->getPixels();
      const uint32_t* bits = picture().getBits();
      return bits && pixels.size() == ARRAY_BYTES / 4 && pixels[0] != 0 &&
             std::equal(pixels.begin(), pixels.end(), bits);
    };
    const std::size_t resident0 = statm(1);
    f.check(panel().newCanvas(LARGE, LARGE) == 0, "the size is accepted");
    f.check(recalc().caption == "Elaps Time", "ReCalc runs");
    f.check(shown(), "the computed canvas is shown");
    typeInto(SubPanel1::COLORSTEP, "3");
    f.check(panel().coloring->getStep() == 3 && shown(), "the recoloured canvas is shown");
    f.check(panel().savePng(path) == 0, "the save writes");
    f.check(statm(1) > resident0 + 2 * ARRAY_BYTES, "the large canvas is resident");

    f.check(panel().newCanvas(640, 480) == 0, "a smaller size is accepted");
    typeInto(SubPanel1::COLORSTEP, "4");
    f.check(statm(1) < resident0 + ARRAY_BYTES / 4, "the smaller canvas gives the larger one's memory back");
    return f.failed;
  }), "");
  EXPECT_EQ(pngSize(path), std::pair(uint32_t{LARGE}, uint32_t{LARGE}));
#endif
}

TEST_F(ViewerTest, ClosingWhileAFieldHoldsATypedValueWritesIntoNoFreedBitmap) {
  const HWND edit = editOf(SubPanel1::COLORSTEP);
  driver.click(edit);
  driver.type("5");
  driver.pump();
  ASSERT_EQ(GetFocus(), edit);
  // The focus leaves the field while the windows go: its commit must not reach a destroyed picture.
  driver.requestClose(window->getHwnd());
  driver.pump();
  EXPECT_EQ(window->getHwnd(), nullptr);
  EXPECT_EQ(driver.quitCode(), 0);
}

TEST_F(ViewerTest, ReCalcComputesTheFieldsViewAndShowsTheTime) {
  typeInto(SubPanel1::ZOOM, "2");
  typeInto(SubPanel1::OX, "-0.5");
  typeInto(SubPanel1::MAXCOUNT, "150.7");  // rounded: shown and used as 151
  EXPECT_EQ(editText(SubPanel1::MAXCOUNT), "151");
  const Box box = recalc();
  EXPECT_EQ(box.caption, "Elaps Time");
  unsigned seconds = 0, milliseconds = 0;
  char tail[8] = {};
  EXPECT_EQ(std::sscanf(box.text.c_str(), "ElapsTime : %u.%u %7s", &seconds, &milliseconds, tail), 3) << box.text;
  EXPECT_LT(milliseconds, 1000u);
  EXPECT_STREQ(tail, "sec");
  EXPECT_EQ(panel().engine->getCanvas().maxCount, 151);
  EXPECT_EQ(bitmapWords(), expectedPicture({.x = "-0.5", .zoom = "2", .maxCount = 151}));

  // The picture window now maps presses by the computed view: column 0 is −0.5 − 1.
  pressAt(picture().getHwnd(), 0, 240);
  releaseAt(picture().getHwnd(), 0, 240);
  EXPECT_EQ(spin(SubPanel1::OX)->getValue()->toString(), gmpp::mpf(-1.5).toString());
}

TEST_F(ViewerTest, UseMpfrResolvesADeepZoomThatTheExtendedPathCannot) {
  // Near the Misiurewicz point i the counts change on every scale and stay small; at zoom 1e20 the
  // rows lie closer together than the extended format can tell apart around 1.
  ASSERT_EQ(panel().newCanvas(32, 32), 0);
  typeInto(SubPanel1::ZOOM, "1e+20");
  typeInto(SubPanel1::OY, "1");
  typeInto(SubPanel1::MAXCOUNT, "1000");
  recalc();
  const std::vector<PackedPixel> extended = bitmapWords();
  ASSERT_EQ(extended.size(), 32u * 32u);
  for (int row = 1; row < 32; ++row)
    ASSERT_TRUE(std::equal(extended.begin(), extended.begin() + 32, extended.begin() + row * 32)) << row;

  driver.click(control(SubPanel1::USEMPFR));
  driver.pump();
  EXPECT_EQ(bitmapWords(), extended) << "ticking alone computes nothing";
  recalc();
  const std::vector<PackedPixel> deep = bitmapWords();
  EXPECT_EQ(deep, expectedPicture({.width = 32, .height = 32, .y = "1", .zoom = "1e+20", .maxCount = 1000,
                                   .mpfr = true}));
  EXPECT_FALSE(std::equal(deep.begin(), deep.begin() + 32, deep.begin() + 31 * 32));
}

TEST_F(ViewerTest, ProcessorCountReachesTheEngineAtTheNextComputation) {
  typeInto(SubPanel1::CPUS, "1");
  const std::vector<PackedPixel> before = bitmapWords();
  typeInto(SubPanel1::ZOOM, "3");
  EXPECT_EQ(bitmapWords(), before);  // no field but the colours changes the picture before ReCalc
  recalc();
  EXPECT_EQ(bitmapWords(), expectedPicture({.zoom = "3"}));  // one thread computes the same picture
}

TEST_F(ViewerTest, VersionBoxAndExitAnsweredNo) {
  Box version, exitQuestion;
  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "Help", "Version"); });
  answerBox(version, IDOK);
  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "Exit"); });
  answerBox(exitQuestion, IDNO);
  driver.pump();
  EXPECT_EQ(version.caption, "Version");
  EXPECT_EQ(version.text, "Quorvex   Ver0.01");
  EXPECT_EQ(exitQuestion.caption, "確認");
  EXPECT_EQ(exitQuestion.text, "終了しますか？");
  EXPECT_NE(window->getHwnd(), nullptr);
  EXPECT_FALSE(driver.quitCode().has_value());
}

// The new-canvas dialog while it is open.
HWND openDialog(platform::testing::Driver& driver) { return driver.find("NewCanvas"); }

// The open dialog's width and height fields.
std::pair<HWND, HWND> sizeEdits(platform::testing::Driver& driver) {
  const HWND dialog = openDialog(driver);
  HWND widthEdit = nullptr, heightEdit = nullptr;
  for (HWND edit : driver.findAll("Edit", std::nullopt, nullptr)) {
    if (!dialog || GetParent(GetParent(edit)) != dialog) continue;
    (windowText(edit) == "640" ? widthEdit : heightEdit) = edit;
  }
  return {widthEdit, heightEdit};
}

// The two sizes typed over the offered 640 and 480.
void typeSizes(platform::testing::Driver& driver, const std::string& width, const std::string& height) {
  const auto [widthEdit, heightEdit] = sizeEdits(driver);
  ASSERT_NE(widthEdit, nullptr);
  ASSERT_NE(heightEdit, nullptr);
  for (auto [edit, text] : {std::pair{widthEdit, width}, std::pair{heightEdit, height}}) {
    driver.click(edit);
    driver.key(VK_END);
    for (int i = 0; i < 3; ++i) driver.key(VK_BACK);
    driver.type(text);
  }
}

void clickOk(platform::testing::Driver& driver) { driver.click(driver.find("Button", "OK", openDialog(driver))); }

// File > New, the two sizes typed, then OK.
void chooseNewCanvas(platform::testing::Driver& driver, HWND mainWindow, const std::string& width,
                     const std::string& height) {
  driver.then([&driver, mainWindow] { platform::testing::chooseMenuItem(driver, mainWindow, "File", "New"); });
  driver.then([&driver, width, height] {
    ASSERT_NE(openDialog(driver), nullptr);
    typeSizes(driver, width, height);
    clickOk(driver);  // leaving the field commits it
  });
}

// A size refused as OK is pressed shows the value in effect only then: the dialog stays, the field's text
// selected, and the next OK takes what it shows. Refused on leaving the field before, it was seen: OK takes it.
TEST_F(ViewerTest, ASizeRefusedAsOkIsPressedKeepsTheDialogOpenShowingTheValueInEffect) {
  for (const bool leftWithTab : {false, true}) {
    SCOPED_TRACE(leftWithTab ? "left with Tab first" : "OK pressed at once");
    const int beeps = driver.beeps();
    bool stayed = false;
    std::string shown;
    DWORD selectionEnd = 0;
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
    driver.then([&] {
      typeSizes(driver, "700", "5OO");  // a letter O
      if (leftWithTab) driver.key(VK_TAB);
      clickOk(driver);
    });
    driver.then([&] {
      stayed = openDialog(driver) != nullptr;
      if (!stayed) return;
      const HWND heightEdit = sizeEdits(driver).second;
      shown = windowText(heightEdit);
      if (GetFocus() == heightEdit) SendMessageW(heightEdit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
      clickOk(driver);
    });
    driver.pump();
    EXPECT_EQ(stayed, !leftWithTab);
    if (!leftWithTab) {
      EXPECT_EQ(shown, "480");
      EXPECT_EQ(selectionEnd, 3u) << "the field has the focus, its text selected";
    }
    EXPECT_EQ(openDialog(driver), nullptr);
    EXPECT_EQ(driver.beeps() - beeps, 1);
    EXPECT_EQ(panel().engine->getWidth(), 700);
    EXPECT_EQ(panel().engine->getHeight(), 480);
  }
}

TEST_F(ViewerTest, FileNewThroughItsDialogThenSaveThroughTheFileDialog) {
  const std::vector<PackedPixel> first = bitmapWords();
  const std::string path = tempPath("viewer_menu_save.png");
  std::filesystem::remove(path);

  chooseNewCanvas(driver, window->getHwnd(), "200", "150");
  driver.pump();
  EXPECT_EQ(openDialog(driver), nullptr);
  EXPECT_EQ(picture().getImageWidth(), 200);
  EXPECT_EQ(picture().getImageHeight(), 150);

  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "Save"); });
  driver.then([&] {
    ASSERT_NE(platform::testing::openFileDialog(), nullptr);
    EXPECT_EQ(platform::testing::fileDialogType(), "PortableNetworkGraphics {*.png}");
    platform::testing::fillFileDialog(driver, path);
    platform::testing::confirmFileDialog(driver);
  });
  driver.pump();
  int w = 0, h = 0;
  EXPECT_EQ(readPng(path, w, h), first) << "the previous picture until the next colouring";
}

// File > New with a size the memory refuses says so, and the canvas stays.
TEST_F(ViewerTest, ARefusedSizeFromTheDialogIsTold) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a failed allocation";
#else
  EXPECT_EQ(inChildWithin(ARRAY_BYTES + ARRAY_BYTES / 2, [&] {
    Box seen;
    chooseNewCanvas(driver, window->getHwnd(), std::to_string(LARGE), std::to_string(LARGE));
    answerBox(seen, IDOK);
    driver.pump();
    Findings f;
    f.check(seen.caption == "New", "a box titled New");
    f.check(seen.text == "Could not make a 4096 × 4096 canvas: there is not enough memory for it.", "the box's text");
    f.check(panel().engine->getWidth() == 640 && panel().engine->getHeight() == 480, "the canvas keeps its size");
    return f.failed;
  }), "");
#endif
}

// A dialog one of whose fields cannot be made is not shown half built: the user is told. (Refused buttons
// would take the box's own buttons too.)
TEST_F(ViewerTest, ANewCanvasDialogWithoutItsControlsIsNotShown) {
  for (const char* refused : {"EDIT", "msctls_updown32"}) {
    SCOPED_TRACE(refused);
    driver.refuseChildWindows(refused);
    Box seen;
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
    answerBox(seen, IDOK);
    driver.pump();
    driver.refuseChildWindows("");
    EXPECT_EQ(seen.text, "The new canvas dialog could not be opened.");
    EXPECT_EQ(openDialog(driver), nullptr);
    EXPECT_EQ(picture().getImageWidth(), 640);
  }
}

TEST_F(ViewerTest, SaveThroughTheDialogAddsThePngEndingAndTakesNamesOutsideAscii) {
  const std::filesystem::path folder = tempPath("viewer_Bilder ä 写真");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const auto saveAs = [&](const std::string& typed) {
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "Save"); });
    driver.then([&, typed] {
      platform::testing::fillFileDialog(driver, (folder / typed).string());
      platform::testing::confirmFileDialog(driver);
    });
  };
  saveAs("Größe");
  driver.pump();
  int w = 0, h = 0;
  EXPECT_EQ(readPng((folder / "Größe.png").string(), w, h), bitmapWords());

  Box seen;
  saveAs("ファイル.jpg");
  answerBox(seen, IDOK);
  driver.pump();
  EXPECT_EQ(seen.text, "Could not save \"" + (folder / "ファイル.jpg").string() + "\".\nOnly .png files are saved.");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  std::filesystem::remove_all(folder);
}

// A path longer than the old MAX_PATH buffer is saved; a name longer than any path fails in the dialog itself,
// and the user is told.
TEST_F(ViewerTest, SaveThroughTheDialogTakesLongPathsAndTellsTheDialogsFailure) {
  const std::filesystem::path folder =
      std::filesystem::path(tempPath("viewer_long_paths")) / std::string(120, 'a') / std::string(120, 'b');
  std::filesystem::remove_all(tempPath("viewer_long_paths"));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / (std::string(300 - folder.string().size() - 5, 'c') + ".png");
  ASSERT_EQ(path.string().size(), 300u);
  const auto saveAs = [&](const std::function<void()>& fill) {
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "Save"); });
    driver.then([&, fill] {
      fill();
      platform::testing::confirmFileDialog(driver);
    });
  };
  saveAs([&] { platform::testing::fillFileDialog(driver, path.string()); });
  driver.pump();
  int w = 0, h = 0;
  EXPECT_EQ(readPng(path.string(), w, h), bitmapWords());

  Box seen;
  saveAs([&] {
    // Beyond what the user could type into the field: its limit is lifted, as the system's own dialog has none.
    const HWND field = GetDlgItem(platform::testing::openFileDialog(), platform::FileDialog::nameId);
    SendMessageW(field, EM_LIMITTEXT, 0, 0);
    SetWindowTextW(field, std::u16string(33000, u'n').c_str());
  });
  answerBox(seen, IDOK);
  driver.pump();
  EXPECT_EQ(seen.caption, "Save");
  EXPECT_EQ(seen.text, "Could not save the picture.\nThe name is longer than any path the system takes.");
  EXPECT_EQ(platform::testing::openFileDialog(), nullptr);
  std::filesystem::remove_all(tempPath("viewer_long_paths"));
}

TEST_F(ViewerTest, FileNewCancelledOrClosedChangesNothing) {
  const std::vector<PackedPixel> first = bitmapWords();
  for (bool viaCloseBox : {false, true}) {
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
    driver.then([&] {
      const HWND dialog = openDialog(driver);
      ASSERT_NE(dialog, nullptr);
      driver.key(VK_ESCAPE);  // Escape and Enter close nothing
      driver.key(VK_RETURN);
      ASSERT_NE(openDialog(driver), nullptr);
      if (viaCloseBox)
        driver.requestClose(dialog);
      else
        driver.click(driver.find("Button", "Cancel", dialog));
    });
    driver.pump();
    EXPECT_EQ(openDialog(driver), nullptr);
    EXPECT_EQ(bitmapWords(), first);
    EXPECT_EQ(panel().engine->getWidth(), 640);
  }
}

// Each dialog registers its class anew; neither its class background nor its font may stay behind.
TEST_F(ViewerTest, FileNewCancelledAgainAndAgainKeepsTheGdiObjectCount) {
  const std::size_t before = platform::testing::liveGdiObjects();
  for (int i = 0; i < 30; ++i) {
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
    driver.then([&] {
      const HWND dialog = openDialog(driver);
      ASSERT_NE(dialog, nullptr);
      driver.click(driver.find("Button", "Cancel", dialog));
    });
    driver.pump();
    ASSERT_EQ(openDialog(driver), nullptr);
  }
  EXPECT_EQ(platform::testing::liveGdiObjects(), before);
}

TEST_F(ViewerTest, NewCanvasDialogOpensBesideAWindowPartlyLeftOfTheScreen) {
  const RECT outer = driver.windowRect(window->getHwnd());
  MoveWindow(window->getHwnd(), -300, 40, outer.right - outer.left, outer.bottom - outer.top, TRUE);
  driver.pump();
  const RECT client = driver.clientRect(window->getHwnd());
  ASSERT_LT(client.left, 0);
  RECT dialogRect{};
  driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
  driver.then([&] {
    const HWND dialog = openDialog(driver);
    ASSERT_NE(dialog, nullptr);
    dialogRect = driver.windowRect(dialog);
    driver.click(driver.find("Button", "Cancel", dialog));
  });
  driver.pump();
  EXPECT_EQ(dialogRect.left, client.left + 100);
  EXPECT_EQ(dialogRect.top, client.top + 100);
  EXPECT_EQ(dialogRect.right - dialogRect.left, 204);
  EXPECT_EQ(dialogRect.bottom - dialogRect.top, 150);
}

TEST_F(ViewerTest, ScrollingMovesThePictureAndPressesFollowIt) {
  const HWND frame = picture().getHwnd();
  const RECT client = driver.clientRect(frame);
  const int page = client.bottom - client.top;
  ASSERT_LT(page, 480 - 20 - page / 2) << "the picture is much higher than its window";
  SendMessageW(frame, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(barPosition(frame, SB_HORZ), 20);
  SendMessageW(frame, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(barPosition(frame, SB_VERT), 20);
  SendMessageW(frame, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(barPosition(frame, SB_VERT), 20 + page / 2);
  for (int i = 0; i < 30; ++i) SendMessageW(frame, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(barPosition(frame, SB_VERT), 480 - page) << "the bar stops where the picture's edge shows";
  driver.pump();

  // The screen shows the picture from the bar positions on; a press maps through them.
  const std::vector<PackedPixel> words = bitmapWords();
  const int vpos = 480 - page;
  const platform::testing::Snapshot screen = driver.snapshot(window->getHwnd());
  const RECT top = driver.windowRect(window->getHwnd());
  EXPECT_EQ(screen.at(client.left - top.left + 10, client.top - top.top + 10),
            words[static_cast<std::size_t>((vpos + 10) * 640 + 20 + 10)]);
  pressAt(frame, 10, 10);
  releaseAt(frame, 10, 10);
  // Pixel (column, row) at zoom 1 and centre 0 is ((column − 320) / 160, (row − 240) / 160).
  const gmpp::mpf scale(160);
  EXPECT_EQ(picture().clickedX->toString(), (gmpp::mpf(20 + 10 - 320) / scale)->toString());
  EXPECT_EQ(picture().clickedY->toString(), (gmpp::mpf(vpos + 10 - 240) / scale)->toString());
}

TEST_F(ViewerTest, ASmallPictureShowsGreyAroundItAndNoBars) {
  ASSERT_EQ(panel().newCanvas(200, 150), 0);
  driver.pump();
  const HWND frame = picture().getHwnd();
  const RECT client = driver.clientRect(frame);
  const RECT top = driver.windowRect(window->getHwnd());
  const platform::testing::Snapshot screen = driver.snapshot(window->getHwnd());
  auto at = [&](int x, int y) { return screen.at(client.left - top.left + x, client.top - top.top + y); };
  EXPECT_EQ(at(10, 10), 0u);           // the new canvas is black
  EXPECT_EQ(at(250, 10), 0x808080u);   // right of the picture
  EXPECT_EQ(at(10, 160), 0x808080u);   // below it
  EXPECT_EQ(GetWindowLongW(frame, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

}  // namespace
