// The viewer started as the tests drive it, on a fresh headless layer.
#include "ViewerFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Coloring.h"
#include "Mandelbrot.h"
#include "TextConversion.h"
#include "gmpp.h"

using platform::testing::Driver;

namespace {
// Sets the shared arbitrary-precision width to 768 bits in a global environment, whose SetUp runs
// before the first test, so numbers parsed by the tests and by expectedPicture are made at the
// same precision.
class PrecisionEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { gmpp::precisionBits = 768; }
};
// The registration runs during static initialisation; googletest takes ownership of the
// environment, and the pointer is kept only so that the call is made.
const auto* const precision = ::testing::AddGlobalTestEnvironment(new PrecisionEnvironment);

// Parses the text at the current precision into a shared number, the form the engine's setters
// take.
gmpp::mpfRef number(const char* text) { return std::make_shared<gmpp::mpf>(std::string(text)); }
}  // namespace

// Computes the view with an engine and a colouring of its own, the colouring left at its default
// step and phase, so the result matches the viewer only while its colour fields are untouched.
std::vector<PackedPixel> expectedPicture(const View& view) {
  Mandelbrot engine;
  engine.setSize(view.width, view.height);
  engine.setCenter(number(view.x), number(view.y));
  engine.setZoom(number(view.zoom));
  engine.setMaxCount(view.maxCount);
  if (view.mpfr)
    engine.calcMpfr();
  else
    engine.calcReal();
  Coloring coloring;
  coloring.paint(engine.getCanvas());
  return coloring.getPixels();
}

// Text longer than 1023 wide characters is cut off by GetWindowTextW; the rest is converted to
// UTF-8.
std::string windowText(HWND hwnd) {
  WCHAR buffer[1024] = {};
  GetWindowTextW(hwnd, buffer, 1024);
  return toUtf8(buffer);
}

// Pumping after create lets the creation messages run, so the panels, fields and first picture
// exist before the test body starts.
void ViewerTest::SetUp() {
  window = std::make_shared<myMainWindow>("Quorvex", "quorvex");
  const UINT style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  ASSERT_EQ(window->create(style, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr), 0);
  driver.pump();
}

// A test may already have closed the main window, leaving no handle, so it is destroyed only when
// one remains.
void ViewerTest::TearDown() {
  if (window->getHwnd()) DestroyWindow(window->getHwnd());
  driver.pump();
}

// Empty when the picture has no bitmap; otherwise width × height words, with the product formed in
// size_t.
std::vector<PackedPixel> ViewerTest::bitmapWords() {
  const uint32_t* bits = picture().getBits();
  if (!bits) return {};
  return {bits, bits + static_cast<std::size_t>(picture().getImageWidth()) * picture().getImageHeight()};
}

// The point is in the client coordinates of hwnd and is converted to screen coordinates before the
// press.
void ViewerTest::pressAt(HWND hwnd, int x, int y, MouseButton button) {
  driver.press(driver.toScreen(hwnd, {x, y}), button);
  driver.pump();
}

void ViewerTest::moveTo(HWND hwnd, int x, int y) {
  driver.moveTo(driver.toScreen(hwnd, {x, y}));
  driver.pump();
}

void ViewerTest::releaseAt(HWND hwnd, int x, int y, MouseButton button) {
  driver.release(driver.toScreen(hwnd, {x, y}), button);
  driver.pump();
}

// Selecting all text first makes the typed text replace it. Focus then moves to another field so
// that this one commits: the maximum-count field itself leaves for the colour-step field, since
// clicking the field it is already in would not take the focus away.
void ViewerTest::typeInto(UINT spinId, const std::string& text) {
  const HWND edit = editOf(spinId);
  driver.click(edit);
  driver.pump();
  SendMessageW(edit, EM_SETSEL, 0, -1);
  driver.type(text);
  driver.click(editOf(spinId == SubPanel1::MAXCOUNT ? SubPanel1::COLORSTEP : SubPanel1::MAXCOUNT));
  driver.pump();
}

// The answer is queued to run once the box's modal loop is waiting; `seen` is captured by
// reference, so it must outlive the pump that shows the box.
void ViewerTest::answerBox(Box& seen, int button) {
  driver.then([this, &seen, button] {
    const HWND box = platform::testing::openMessageBox();
    ASSERT_NE(box, nullptr) << "no message box is open";
    seen = {driver.text(box), platform::testing::messageBoxText(box)};
    EXPECT_TRUE(platform::testing::pressMessageBoxButton(driver, button));
  });
}

// The answer is queued before the click, because the click opens the elapsed-time box, which
// blocks until it is answered.
Box ViewerTest::recalc() {
  Box seen;
  answerBox(seen, IDOK);
  driver.click(control(SubPanel1::RECALC));
  driver.pump();
  return seen;
}

// Reads the fields up to `index` and converts pages to bytes; if the file cannot be read, the
// failed extraction leaves 0.
std::size_t statm(int index) {
  std::ifstream in("/proc/self/statm");
  std::size_t pages = 0;
  for (int i = 0; i <= index; ++i) in >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

namespace {
// The child runs the scenario and writes its failure text into the pipe; the parent reads until
// end of file, waits for the child and adds how it ended.
std::string inChildEnding(const std::function<std::string()>& scenario, void (*end)(int status)) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  // Flushing first keeps stdio buffers from being written out by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(channel[0]);
    std::string failed;
    try {
      failed = scenario();
    } catch (const std::exception& e) {
      failed = std::string("the scenario ended with ") + e.what();  // as the program would, in its error box
    }
    // Loops over partial writes and gives up on an error or a zero-byte write.
    for (std::size_t done = 0; done < failed.size();) {
      const ssize_t n = write(channel[1], failed.data() + done, failed.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    end(failed.empty() ? 0 : 1);
  }
  // The parent closes its write end so that read sees end of file once the child's copy closes.
  close(channel[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) text += "the child was ended by signal " + std::to_string(WTERMSIG(status));
  // A non-zero exit with no text, such as a failed write, still reports a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && text.empty()) text = "the child failed";
  return text;
}

}  // namespace

// _exit skips static destructors, atexit handlers and stdio flushing in the child.
std::string inChild(const std::function<std::string()>& scenario) {
  return inChildEnding(scenario, [](int status) { _exit(status); });
}

// std::exit runs static destructors and atexit handlers before ending the child.
std::string inChildToItsExit(const std::function<std::string()>& scenario) {
  return inChildEnding(scenario, [](int status) { std::exit(status); });
}

// The address space is measured inside the child after the fork, so the budget is counted from the
// child's own size; the hard limit is kept as it is.
std::string inChildWithin(std::size_t budget, const std::function<std::string()>& scenario) {
  return inChild([&] {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = statm(0) + budget;
    return setrlimit(RLIMIT_AS, &limit) == 0 ? scenario() : "no address-space limit";
  });
}

// The width and height are the big-endian words at bytes 16 and 20 of the file: for example, bytes
// 00 00 10 00 give 4096. A file too short to read leaves zeros.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) {
    return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 | header[at + 3];
  };
  return {word(16), word(20)};
}
