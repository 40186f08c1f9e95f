// Region arithmetic on disjoint rectangles.
#include "core/Region.h"

#include <algorithm>

namespace platform {

bool rectEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT rectIntersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Empty results come back as all zeros, whatever the inputs were.
  return rectEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

namespace {

// The parts of `r` outside `cut`, appended to `out` (at most four bands).
void cutOut(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  // Example: r {0,0,10,10} and cut {3,3,6,6} yield top {0,0,10,3}, bottom {0,6,10,10}, left
  // {0,3,3,6} and right {6,3,10,6}; the side bands span only the cut's rows, so no two pieces
  // overlap.
  const RECT inside = rectIntersect(r, cut);
  if (rectEmpty(inside)) {
    out.push_back(r);
    return;
  }
  if (r.top < inside.top) out.push_back({r.left, r.top, r.right, inside.top});
  if (inside.bottom < r.bottom) out.push_back({r.left, inside.bottom, r.right, r.bottom});
  if (r.left < inside.left) out.push_back({r.left, inside.top, inside.left, inside.bottom});
  if (inside.right < r.right) out.push_back({inside.right, inside.top, r.right, inside.bottom});
}

}  // namespace

// Keeps rects_ pairwise disjoint: the new rectangle is cut against each stored one in turn and
// only the uncovered pieces are appended, so a rectangle already fully covered adds nothing.
void Region::add(const RECT& r) {
  if (rectEmpty(r)) return;
  std::vector<RECT> pieces{r};
  for (const RECT& existing : rects_) {
    std::vector<RECT> rest;
    for (const RECT& p : pieces) cutOut(p, existing, rest);
    pieces.swap(rest);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::add(const Region& other) {
  for (const RECT& r : other.rects_) add(r);
}

// Each stored rectangle is replaced by its parts outside r; pieces of disjoint rectangles stay
// disjoint.
void Region::subtract(const RECT& r) {
  if (rectEmpty(r)) return;
  std::vector<RECT> rest;
  for (const RECT& existing : rects_) cutOut(existing, r, rest);
  rects_.swap(rest);
}

// Clipping disjoint rectangles keeps them disjoint, and those wholly outside r are dropped.
void Region::intersect(const RECT& r) {
  std::vector<RECT> kept;
  for (const RECT& existing : rects_) {
    const RECT i = rectIntersect(existing, r);
    if (!rectEmpty(i)) kept.push_back(i);
  }
  rects_.swap(kept);
}

void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// An empty region has the all-zero rectangle as its bounds.
RECT Region::bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

}  // namespace platform
