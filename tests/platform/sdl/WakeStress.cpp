// Windows come and go quickly while the display backend waits for events, as menus and boxes do, and another
// thread keeps adding events that wake the wait. The program must survive it; then a timed wait must last
// its time (the layer's timers rest on it) and a wait without a limit must end when another thread adds an
// event. Usage: sdl_wake_stress [ROUNDS]; prints what it saw, exit status 0 when all held.
// sdl_wake_stress --other-error: an X error about one of the program's windows other than a late wake,
// which must still end the program.
#include "backend/Sdl.h"

#include "LateWake.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace platform;

int main(int argc, char** argv) {
  const bool otherError = argc > 1 && std::string(argv[1]) == "--other-error";
  const int rounds = argc > 1 && !otherError ? std::atoi(argv[1]) : 300;
  std::string error;
  std::unique_ptr<Sdl> sdl = Sdl::open(error);
  if (!sdl) {
    std::printf("no display: %s\n", error.c_str());
    return 1;
  }
  // The race below is the server's to decide; its outcome, a late wake to a window already gone, is made
  // here for certain.
  requestOnDestroyedWindow(otherError);
  if (otherError) return 0;  // not reached: Xlib's handler ends the program
  std::printf("a late wake to a destroyed window was let pass\n");

  const SurfaceId owner = sdl->createWindow(RECT{40, 30, 360, 270}, WindowKind::Normal, 0);
  sdl->showWindow(owner, true);

  std::atomic<bool> stop{false};
  std::thread pusher([&] {
    while (!stop) {
      SDL_Event event{};
      event.type = SDL_USEREVENT;
      SDL_PushEvent(&event);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  for (int i = 0; i < rounds; ++i) {
    const LONG x = 60 + (i % 40) * 5;
    const SurfaceId popup =
        sdl->createWindow(RECT{x, 80, x + 160, 200}, i % 3 ? WindowKind::PopupMenu : WindowKind::Normal, owner);
    sdl->showWindow(popup, true);
    // What the window's arrival brings (mapping, exposure), then it goes as a closed menu does.
    while (sdl->nextEvent(i % 2 ? 2 : 0)) {
    }
    sdl->destroyWindow(popup);
  }
  stop = true;
  pusher.join();
  std::printf("survived %d rounds\n", rounds);

  using Clock = std::chrono::steady_clock;
  const auto msSince = [](Clock::time_point start) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  };
  // A wait of 100 ms with nothing coming (what still comes is taken first) ends neither early nor far late.
  long long waited = 0;
  for (bool timedOut = false; !timedOut;) {
    const auto start = Clock::now();
    timedOut = !sdl->nextEvent(100);
    waited = msSince(start);
  }
  std::printf("a wait of 100 ms took %lld ms\n", waited);

  // A wait without limit that only another thread's event can end, at once: not by the backend's next
  // wait of its own (half a second on).
  const auto start = Clock::now();
  std::thread late([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  });
  std::optional<BackendEvent> event;
  do event = sdl->nextEvent(-1);
  while (event && event->type != BackendEvent::Type::Quit);
  const long long woken = msSince(start);
  late.join();
  std::printf("woken after %lld ms\n", woken);
  std::fflush(stdout);
  // Ended without tearing SDL down, as the program does.
  std::_Exit(waited >= 100 && waited < 1000 && woken < 400 ? 0 : 2);
}
