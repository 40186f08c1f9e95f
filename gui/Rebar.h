// A band container ("ReBarWindow32"); every band is appended with a copy of the band template.
#pragma once

#include <memory>
#include <string>

#include "ToolBarEx.h"
#include "WindowObject.h"

class Rebar : public WindowObject {
 public:
  explicit Rebar(std::string title);

  virtual int setBandInfo(REBARBANDINFOW band);
  virtual int insertToolBar(ToolBarEx& toolBar);
  virtual int insertBand(WindowObject& window);

 protected:
  REBARBANDINFOW bandTemplate{};

 private:
  void insertBandFor(HWND child);
};
