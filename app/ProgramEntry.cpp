// The command line read into a precision, then the application object and the main window run.
#include "ProgramEntry.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Mandelbrot.h"
#include "MsgBox.h"
#include "gmpp.h"
#include "myMainWindow.h"

namespace {
// The most numbers alive at once in a run: the view and spin values, the picking arithmetic and the
// scratch values of an arbitrary-precision row on every processor.
std::size_t numbersAtOnce() { return 64 + 17 * static_cast<std::size_t>(Mandelbrot::processorCount()); }

// GMP ends the process when a number cannot be allocated; find that out before any number exists.
bool numbersFit(int bits) {
  const std::size_t bytesPerNumber = (static_cast<std::size_t>(bits) / 64 + 2) * sizeof(std::uint64_t);
  const std::size_t count = numbersAtOnce();
  if (bytesPerNumber > SIZE_MAX / count) return false;
  void* trial = std::malloc(bytesPerNumber * count);
  std::free(trial);
  return trial != nullptr;
}
// A program that cannot start says why on its error stream; on Windows it has none (a GUI program started
// from the desktop), so a box tells the user too.
void tellStartFailure(const std::string& reason) {
  std::fprintf(stderr, "quorvex: %s\n", reason.c_str());
#ifdef _WIN32
  MsgBox(nullptr, reason, "Quorvex", MB_OK | MB_ICONERROR).show();
#endif
}

// An exception that ended the loop, in a box over the main window while it is there. A handler that fails again
// while the box is up changes nothing: the program ends all the same.
void tellInternalError(HWND owner, const char* what) {
  try {
    MsgBox(IsWindow(owner) ? owner : nullptr, what, "Interenal Error", MB_OK).show();
  } catch (const std::exception&) {
  }
}
}  // namespace

int precisionFromArguments(const std::vector<std::string>& args) {
  if (args.size() != 2) return DEFAULT_PRECISION_BITS;  // two or more arguments are not looked at
  const std::string& text = args[1];
  const std::size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  const bool digits = start < text.size() && text.find_first_not_of("0123456789", start) == std::string::npos;
  if (!digits) throw ArgumentError("the precision \"" + text + "\" is not a decimal integer");
  // from_chars takes a minus sign but no plus sign.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last)
    throw ArgumentError("the precision \"" + text + "\" lies outside the int range");
  if (value < 1) return DEFAULT_PRECISION_BITS;
  if (!numbersFit(value))
    throw ArgumentError("a precision of " + text + " bits is too large: its numbers cannot be allocated");
  return value;
}

int runMainWindow(Win32Frame& application, std::shared_ptr<Frame> mainWindow) {
  int status = 0;
  try {
    application.setMainWindow(mainWindow);
    application.setWindowRect(CW_USEDEFAULT, CW_USEDEFAULT, 640, 480);
    application.setStyle(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    if (application.run() != 0) {
      tellStartFailure("the main window or one of its controls could not be created");
      status = 1;
    }
  } catch (const std::exception& e) {
    tellInternalError(mainWindow->getHwnd(), e.what());
  }
  application.destroyWindows();
  return status;
}

int programEntry(const std::vector<std::string>& args) {
  gmpp::precisionBits = DEFAULT_PRECISION_BITS;
  try {
    gmpp::precisionBits = precisionFromArguments(args);
  } catch (const ArgumentError& e) {
    tellStartFailure(e.what());
    return 1;
  }
  Win32Frame application;
  return runMainWindow(application, std::make_shared<myMainWindow>("Quorvex", "quorvex"));
}
