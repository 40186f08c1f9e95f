// When an orbit's current value becomes the one that later values are compared with for an exact repeat.
#pragma once

// After windows of 8, 16, 32 and then 64 iterations. A bounded window finds a cycle soon after z has
// settled on it, where windows doubling without end wait ever longer; cycles longer than the window are
// left to run. On the default view this saves about a fifth of the iterations of points in the set (an
// eighth at 768 bits, where z takes longer to settle on every bit).
class RepeatWatch {
 public:
  bool timeToSave() {
    if (++sinceSaved < window) return false;
    sinceSaved = 0;
    if (window < 64) window *= 2;
    return true;
  }

 private:
  int window = 8;
  int sinceSaved = 0;
};
