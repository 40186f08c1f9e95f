#include "Scrollbar.h"

#include <utility>

Scrollbar::Scrollbar(std::string title) : WindowObject(std::move(title)) {
  setClassName("SCROLLBAR");
  setStyle(WS_CHILD | WS_VISIBLE | SBS_HORZ);
}
