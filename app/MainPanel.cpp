// The main panel: the splitter between controls and picture, a new canvas, computing, colouring, saving.
#include "MainPanel.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "AppWindows.h"
#include "FileAccess.h"
#include "Image.h"
#include "MsgBox.h"
#include "ProgrammingError.h"

MainPanel::MainPanel(std::string title, const std::string& className) : WindowObject(std::move(title)) {
  describeWindowClass(wc, LoadIconW(nullptr, IDI_APPLICATION), nullptr);  // never erased: the splitter covers it
  setClassName(className);
  registerClass();
}

bool MainPanel::buildChildren() {
  // The order matters: the strip reads the engine while its window is made, and the picture window
  // exists only once the picture panel's window does.
  engine = std::make_shared<Mandelbrot>();
  coloring = std::make_shared<Coloring>();
  engine->setSize(640, 480);

  splitBase = std::make_shared<Split>("SplitBase", true);
  splitBase->setStyle(CHILD_STYLE);
  splitBase->setBounds(0, 0, 256, 256);
  splitBase->setRange(140, 0, 140);
  if (addChild(splitBase, 0, true, true) != 0) return false;

  subPanel1 = std::make_shared<SubPanel1>("SubPanel1", "SubPanel1");
  subPanel1->setEngine(engine, coloring);
  subPanel1->setStyle(CHILD_STYLE);
  subPanel1->setBounds(0, 0, 256, 256);
  if (splitBase->addChild(subPanel1, 0, false, false) != 0) return false;

  subPanel2 = std::make_shared<SubPanel2>("SubPanel2", "SubPanel2");
  subPanel2->setStyle(CHILD_STYLE);
  subPanel2->setBounds(0, 0, 256, 256);
  if (splitBase->addChild(subPanel2, 0, false, false) != 0) return false;

  subPanel1->setViewPanel(subPanel2);
  const std::shared_ptr<GraphicFrame>& frame = subPanel2->graphicFrame;
  frame->setNotifyTarget(subPanel1);
  frame->setImageSize(engine->getWidth(), engine->getHeight());
  frame->setView(engine->centerX, engine->centerY, engine->zoom);
  engine->calcReal();
  coloring->paint(engine->getCanvas());
  frame->setPixels(coloring->getPixels());  // the first painting of the new windows shows it
  return true;
}

int MainPanel::newCanvas(int w, int h) {
  // A size is taken only when all three of its large arrays can be had: the engine's grid, the colouring's
  // pixels (so that no later recolour or ReCalc allocates) and the bitmap; the bitmap comes last, as the
  // one step that cannot be undone. The colouring keeps its last picture for File > Save until it paints.
  const int oldWidth = engine->getWidth();
  const int oldHeight = engine->getHeight();
  return engine->setSizeWith(w, h, [&] {
    if (coloring->reserve(w, h) != 0) return false;
    if (subPanel2->graphicFrame->setImageSize(w, h) == 0) return true;
    coloring->reserve(oldWidth, oldHeight);  // gives back the room the refused size took
    return false;
  });
}

int MainPanel::savePng(const std::string& fileName) {
  if (!coloring) return -1;
  std::string reason;
  try {
    const std::vector<PackedPixel>& pixels = coloring->getPixels();
    const int w = coloring->width;
    const int h = coloring->height;
    Image image;
    image.setWidth(w);
    image.setHeight(h);
    // A name the image class does not write as PNG opens nothing, with or without a failure.
    const bool opened = image.open(fileName, "w") == 0 && image.getState() == Image::PNG_WRITE;
    int result = opened ? 0 : -1;
    std::vector<uint32_t> row(static_cast<std::size_t>(std::max(w, 0)));
    for (int i = 0; result == 0 && i < h; ++i) {
      const std::size_t start = static_cast<std::size_t>(i) * row.size();
      if (start + row.size() > pixels.size()) programmingError("picture smaller than its width and height");
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(start), row.size(), row.begin());
      result = image.writeRows(row, 1, false);
    }
    // Also after a failed row: the close gives the unfinished file up.
    if (image.close() != 0) result = -1;
    if (result == 0) return 0;
    // Without the system's reason the open failed only on the name: the viewer's sizes are all writable.
    if (!opened && !image.getError())
      reason = "Only .png files are saved.";
    else
      reason = errorText(image.getError() ? image.getError() : std::make_error_code(std::errc::io_error));
  } catch (const std::bad_alloc&) {
    reason = errorText(std::make_error_code(std::errc::not_enough_memory));
  } catch (const std::exception& e) {
    reason = e.what();
  }
  MsgBox(GetAncestor(getHwnd(), GA_ROOT), "Could not save \"" + fileName + "\".\n" + reason, "Save",
         MB_OK | MB_ICONERROR)
      .show();
  return -1;
}

LRESULT MainPanel::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return buildChildren() ? 0 : -1;
    case WM_DESTROY:
      return 0;
    default:
      if (isIgnoredPanelMessage(message)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
