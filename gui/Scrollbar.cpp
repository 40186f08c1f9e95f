// The scroll bar: a SCROLLBAR control made as a window object, its range and position.
#include "Scrollbar.h"

#include <utility>

Scrollbar::Scrollbar(std::string title) : WindowObject(std::move(title)) {
  setClassName("SCROLLBAR");
  setStyle(WS_CHILD | WS_VISIBLE | SBS_HORZ);
}
