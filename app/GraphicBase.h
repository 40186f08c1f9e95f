// A child window showing a 32-bit picture one pixel per screen pixel, scrollable when larger than
// the window, with mouse presses and drags reported in picture coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "GdiObject.h"
#include "WindowObject.h"

class GraphicBase : public WindowObject {
 public:
  GraphicBase(std::string title, const std::string& className);

  LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // 0, or −1 when the window exists and no bitmap of that size can be made: the old picture stays.
  virtual int setImageSize(int width, int height);
  virtual int refresh();
  virtual int onDestroy();
  virtual int onCreate();
  virtual int reservedHook();
  virtual int onSize(int width, int height);
  // imageWidth × imageHeight words, top row first; null while there is no bitmap.
  virtual uint32_t* getBits();
  virtual int getImageWidth();
  virtual int getImageHeight();
  // event: 0 none yet, 1 press, 2 release, 4 double click; modifiers: 4 Shift, 2 Ctrl, 1 Alt.
  virtual int onMouse(int modifiers, int event, int x, int y);

 protected:
  HDC windowDC = nullptr;
  GdiObject<HBITMAP> bitmap;  // declared before the context, so that the context is freed first
  GdiObject<HDC> memoryDC;
  BITMAPINFO bitmapInfo{};
  SCROLLINFO hScroll{};
  SCROLLINFO vScroll{};
  int scrollStep = 20;
  int imageWidth = 0;
  int imageHeight = 0;
  int mouseX = 0;
  int mouseY = 0;
  int mouseEvent = 0;
  int modifiers = 0;
  uint32_t* bits = nullptr;

 private:
  // Both bars' range to the picture's extent; with SIF_PAGE in `mask` the pages too, with SIF_POS the
  // positions back to 0.
  void setBars(HWND hwnd, UINT mask, int pageWidth, int pageHeight);
  // Replaces the memory context and bitmap by new ones of bitmapInfo's size; false leaves the old.
  bool makeBitmap();
  void releaseBitmap();
  void createPicture(HWND hwnd);
  void paint(HWND hwnd);
  void scroll(HWND hwnd, SCROLLINFO& copy, int bar, WORD request);
  void mouse(HWND hwnd, UINT message);
  void captureLost(HWND hwnd, HWND taker);
};
