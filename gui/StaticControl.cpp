// The label: a STATIC control made as a window object.
#include "StaticControl.h"

#include <utility>

StaticControl::StaticControl(std::string title) : WindowObject(std::move(title)) {
  setClassName("STATIC");
  setStyle(WS_CHILD | WS_VISIBLE | SS_LEFT);
}
