// The edit box: an EDIT control made as a window object, its text as UTF-8.
#include "TextBox.h"

#include <utility>

TextBox::TextBox(std::string title) : WindowObject(std::move(title)) {
  setClassName("EDIT");
  setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}
