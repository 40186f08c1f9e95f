// The logical-font record filled field by field, and fonts made from it.
#include "FontMan.h"

// Numbers 0, face name all 0xFFFF: a face name is only ever set by its first unit.
FontMan::FontMan() : lf{} {
  for (WCHAR& unit : lf.lfFaceName) unit = 0xFFFF;
}

FontMan::FontMan(int height, BYTE pitchAndFamily) : FontMan() {
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = pitchAndFamily;
  lf.lfFaceName[0] = 0;  // empty: the platform picks the face by charset, weight and pitch
}

FontMan::FontMan(const LOGFONTW& lf) : lf(lf) {}

HFONT FontMan::create() const { return CreateFontIndirectW(&lf); }

int FontMan::height(int n) {
  lf.lfHeight = n;
  return n;
}

int FontMan::weight(int n) {
  lf.lfWeight = n;
  return n;
}

BYTE FontMan::pitchAndFamily(BYTE n) {
  lf.lfPitchAndFamily = n;
  return n;
}
