// The one thread a process's signal is handled on (POSIX). Both the program's signal policy (platform/) and a
// save's removal guard (imagefile/) need it, and neither layer may use the other, so it lives here.
#pragma once

#include <pthread.h>
#include <signal.h>

// A handler that may end the program only where nothing is half made, on the thread that makes the files, hands
// a signal another thread caught to that one; there the signal is blocked while a file is made and its guard
// set, so it finds the file either guarded or not made yet.
class SignalThread {
 public:
  // The calling thread takes the signals from now on.
  void setToThisThread() { thread = pthread_self(); }
  // True on that thread. On another the signal is handed to it and the handler should return. Async-signal-safe.
  bool takes(int signal) const {
    if (pthread_equal(pthread_self(), thread)) return true;
    pthread_kill(thread, signal);
    return false;
  }

 private:
  pthread_t thread{};
};
