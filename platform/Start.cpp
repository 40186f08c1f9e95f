// The layer starts with the program: the floors above fill the table of upward calls (menu bar, scroll
// bars, system classes for core; the frame zones for the display) before the first window exists, and the
// process's signal policy is set, once, before anything else runs.
#include <signal.h>
#include <unistd.h>

#include "SignalThread.h"
#include "backend/UpperFloors.h"
#include "controls/ControlClasses.h"
#include "core/DefWindowProc.h"
#include "shell/Shell.h"

namespace {

// The thread the program starts on: the GUI thread, which also saves.
SignalThread mainThread;

// Ctrl+C and SIGTERM end the program at once with status 0, whatever the GUI thread is busy with (a
// computation of minutes included), so the handler ends the process itself: _exit is async-signal-safe, and
// no file is left half-written in a user's place, since a save renames its finished temporary file only and
// removes it on such a signal. Another thread hands the signal to the main one, which holds it back while a
// save makes its temporary file: ended from there, the program never stops between the file's making and
// its guard.
extern "C" void endAtOnce(int signal) {
  if (mainThread.takes(signal)) _exit(0);
}

void setSignalPolicy() {
  mainThread.setToThisThread();
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    // A signal the program was started to ignore (a background job, nohup) stays ignored.
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) continue;
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
  }
  // Past a file-size limit, or on a pipe whose reader has gone, a write fails (EFBIG, EPIPE) and the save says
  // so, instead of the signal ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

const bool started = [] {
  setSignalPolicy();
  platform::controls::start(platform::upperFloors());
  platform::shell::start(platform::upperFloors());
  platform::upperFloors().frameZoneOf = platform::frameZoneOf;
  return true;
}();

}  // namespace
