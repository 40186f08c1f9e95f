// user32's rectangle helpers.
#include <windows.h>

#include <algorithm>

namespace {
// A rectangle with zero or negative width or height counts as empty, e.g. {5,0,5,10} or
// {0,10,10,0}; every helper below that reports emptiness uses this rule.
bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
}  // namespace

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null pointer also counts as empty, so IsRectEmpty(nullptr) is TRUE.
BOOL WINAPI IsRectEmpty(const RECT* rect) { return !rect || empty(*rect); }

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT p) {
  // Edges are half-open: for {0,0,10,10} the point (9,9) is inside but (10,5) is not.
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Negative dx or dy shrink the rectangle, and the result can become inverted.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Example: {0,0,10,10} and {5,5,20,20} give {5,5,10,10}; disjoint inputs produce an inverted r,
  // which is stored as all zeros and reported FALSE.
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  *dst = empty(r) ? RECT{0, 0, 0, 0} : r;
  return !empty(r);
}

BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty operand contributes nothing, so the union of {0,0,0,0} and {2,2,4,4} is {2,2,4,4},
  // not {0,0,4,4}.
  if (empty(*a)) {
    *dst = empty(*b) ? RECT{0, 0, 0, 0} : *b;
  } else if (empty(*b)) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return !empty(*dst);
}

// The difference is a rectangle only when `b` covers `a` across a whole side.
BOOL WINAPI SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT cut;
  if (IntersectRect(&cut, a, b)) {
    // Example: a {0,0,10,10} minus b {0,0,10,4} cuts a full-width band at the top, giving
    // {0,4,10,10}; a b wholly inside a, such as {2,2,5,5}, matches neither case and a comes back
    // unchanged.
    if (cut.left == r.left && cut.right == r.right) {
      if (cut.top == r.top) r.top = cut.bottom;
      else if (cut.bottom == r.bottom) r.bottom = cut.top;
    } else if (cut.top == r.top && cut.bottom == r.bottom) {
      if (cut.left == r.left) r.left = cut.right;
      else if (cut.right == r.right) r.right = cut.left;
    }
  }
  *dst = empty(r) ? RECT{0, 0, 0, 0} : r;
  return !empty(r);
}
