// Another X client makes, reparents and destroys windows around one of the display backend's while the focus
// moves between them and it, and asks the backend for the clipboard from windows already gone. X errors about
// those windows must neither end the program nor be printed. Usage: sdl_foreign_windows [ROUNDS]; prints what
// it saw, exit status 0 when the other client and the backend both went through all rounds.
#include "backend/Sdl.h"

#include "ForeignClient.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace platform;

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 16;
  const char* title = "ForeignWindows";
  // Started before SDL, so that the other process holds none of its threads.
  const pid_t other = startForeignClient(title, rounds);
  std::string error;
  std::unique_ptr<Sdl> sdl = Sdl::open(error);
  if (!sdl) {
    std::printf("no display: %s\n", error.c_str());
    return 1;
  }
  const SurfaceId window = sdl->createWindow(RECT{40, 30, 360, 270}, WindowKind::Normal, 0);
  sdl->setTitle(window, u"ForeignWindows");
  sdl->setClipboardText(u"ours");
  sdl->showWindow(window, true);
  int activated = 0, deactivated = 0, status = 0;
  while (waitpid(other, &status, WNOHANG) == 0) {
    if (auto event = sdl->nextEvent(5)) {
      activated += event->type == BackendEvent::Type::Activated;
      deactivated += event->type == BackendEvent::Type::Deactivated;
    }
  }
  while (sdl->nextEvent(50)) {
  }
  std::printf("the other client ended with status %d; the window was activated %d and deactivated %d times\n",
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), activated, deactivated);
  std::fflush(stdout);
  std::_Exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 && deactivated > 0 ? 0 : 2);
}
