// An area as a set of disjoint rectangles: update regions and the visible parts of windows.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r) { add(r); }

  void add(const RECT& r);
  void add(const Region& other);
  void subtract(const RECT& r);
  void intersect(const RECT& r);
  void offset(int dx, int dy);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  RECT bounds() const;
  const std::vector<RECT>& rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

bool rectEmpty(const RECT& r);
RECT rectIntersect(const RECT& a, const RECT& b);

}  // namespace platform
