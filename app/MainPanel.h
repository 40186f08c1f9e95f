// The main window's client panel: owns the engine and the colouring, splits itself into the control
// strip and the picture panel, computes the first picture, and offers a new canvas and a PNG save.
#pragma once

#include <memory>
#include <string>

#include "Coloring.h"
#include "Mandelbrot.h"
#include "Split.h"
#include "SubPanel1.h"
#include "SubPanel2.h"
#include "WindowObject.h"

class MainPanel : public WindowObject {
 public:
  MainPanel(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // 0; −1 when the grid, the colouring's room or the bitmap of that size cannot be had, leaving canvas,
  // colouring and picture as they were.
  virtual int newCanvas(int width, int height);
  // 0 when a PNG file was written whole; otherwise −1, after a message box owned by the main window
  // has named the file and the reason. An existing file of that name is replaced only by a complete one.
  virtual int savePng(const std::string& fileName);

  std::shared_ptr<SubPanel1> subPanel1;
  std::shared_ptr<SubPanel2> subPanel2;
  std::shared_ptr<Split> splitBase;
  std::shared_ptr<Mandelbrot> engine;
  std::shared_ptr<Coloring> coloring;

 private:
  // False when a child window cannot be made.
  bool buildChildren();
};
