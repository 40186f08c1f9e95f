// Owned GDI objects: a handle deleted with its owner, a selection into a device context undone at the end
// of its scope, and the one class background the windows share.
#pragma once

#include <type_traits>
#include <utility>

#include "Win32Api.h"

// Owns one GDI object (a pen, brush, font or bitmap, deleted with DeleteObject, or a memory device context,
// deleted with DeleteDC); null owns nothing. An object selected into a context must not be deleted: free
// the context first, or end the selection (see GdiSelection).
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle(handle) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle, nullptr));
    return *this;
  }

  Handle get() const { return handle; }
  explicit operator bool() const { return handle != nullptr; }
  // Deletes the object owned so far and owns `replacement` instead.
  void reset(Handle replacement = nullptr) {
    if (handle) {
      if constexpr (std::is_same_v<Handle, HDC>)
        DeleteDC(handle);
      else
        DeleteObject(handle);
    }
    handle = replacement;
  }

 private:
  Handle handle = nullptr;
};

// Selects an object into a context for a scope and puts back what it replaced, so that whoever owns the
// object can delete it once the scope has ended.
class GdiSelection {
 public:
  GdiSelection(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
  ~GdiSelection() {
    if (previous) SelectObject(dc, previous);
  }
  GdiSelection(const GdiSelection&) = delete;
  GdiSelection& operator=(const GdiSelection&) = delete;

 private:
  HDC dc;
  HGDIOBJ previous;
};

// The class background of the button face colour, one brush for every class that has it: made on first use
// and never deleted, it outlives every class (a class does not own its brush, and a class registered anew
// would otherwise need a new one).
HBRUSH buttonFaceBrush();
