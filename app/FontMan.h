// Fills a logical-font record and makes fonts from it.
#pragma once

#include "Win32Api.h"

class FontMan {
 public:
  FontMan(int height, BYTE pitchAndFamily);
  explicit FontMan(const LOGFONTW& lf);

  // A new font each call; the caller owns it and deletes it with DeleteObject.
  HFONT create() const;
  int height(int n);
  int weight(int n);
  BYTE pitchAndFamily(BYTE n);

  LOGFONTW lf;

 private:
  FontMan();
};
