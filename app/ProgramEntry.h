// The start of the viewer: the precision argument, the application object and the main window.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Frame.h"
#include "Win32Frame.h"

constexpr int DEFAULT_PRECISION_BITS = 768;

// A command line that cannot be used; its message is meant for the error stream.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The precision that the arguments (the program's name first) ask for: the single argument when it
// is at least 1, else 768. Throws ArgumentError for a single argument that is no int in decimal, and
// for a precision whose numbers cannot be allocated.
int precisionFromArguments(const std::vector<std::string>& args);

// Creates the main window and runs the loop; an ordinary exception on the way is shown in the
// "Interenal Error" box, over the main window while it is there. Every window is gone when it returns. Returns 0
// either way, except when the main window or one of its child windows cannot be created: then 1, with a
// message on the error stream.
int runMainWindow(Win32Frame& application, std::shared_ptr<Frame> mainWindow);

// The whole program; the exit status.
int programEntry(const std::vector<std::string>& args);
