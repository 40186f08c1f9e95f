// The picture child window: showing the bitmap at the scroll position, the bars and their messages.
#include "GraphicBase.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "AppWindows.h"

namespace {
constexpr COLORREF GREY = 0x808080;

SCROLLINFO scrollInfo(UINT mask) {
  SCROLLINFO info{};
  info.cbSize = sizeof(SCROLLINFO);
  info.fMask = mask;
  return info;
}

int barInfo(HWND hwnd, int bar, UINT mask) {
  SCROLLINFO info = scrollInfo(mask);
  GetScrollInfo(hwnd, bar, &info);
  return mask == SIF_TRACKPOS ? info.nTrackPos : info.nPos;
}
}  // namespace

GraphicBase::GraphicBase(std::string title, const std::string& className) : WindowObject(std::move(title)) {
  describeWindowClass(wc, nullptr, nullptr);  // no background: painting covers the whole client area
  setClassName(className);
  registerClass();  // a second object of the class name uses the class registered first
  hScroll.cbSize = vScroll.cbSize = sizeof(SCROLLINFO);
  bits = nullptr;
  scrollStep = 20;
}

int GraphicBase::getImageWidth() { return imageWidth; }
int GraphicBase::getImageHeight() { return imageHeight; }
uint32_t* GraphicBase::getBits() { return bits; }
int GraphicBase::onDestroy() { return 0; }
int GraphicBase::onCreate() { return 0; }
int GraphicBase::reservedHook() { return 0; }
int GraphicBase::onSize(int, int) { return 0; }
int GraphicBase::onMouse(int, int, int, int) { return 0; }

int GraphicBase::refresh() {
  HWND h = getHwnd();
  if (!h) return 0;
  sendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
  return 0;
}

bool GraphicBase::makeBitmap() {
  GdiObject<HDC> newDC(CreateCompatibleDC(windowDC));
  void* newBits = nullptr;
  GdiObject<HBITMAP> newBitmap(CreateDIBSection(windowDC, &bitmapInfo, DIB_RGB_COLORS, &newBits, nullptr, 0));
  if (!newDC || !newBitmap || !newBits) return false;
  // Selected for the context's whole life: releaseBitmap frees the context before the bitmap.
  SelectObject(newDC.get(), newBitmap.get());
  releaseBitmap();
  memoryDC = std::move(newDC);
  bitmap = std::move(newBitmap);
  bits = static_cast<uint32_t*>(newBits);
  return true;
}

void GraphicBase::releaseBitmap() {
  // The context goes first, so the bitmap is no longer selected anywhere.
  memoryDC.reset();
  bitmap.reset();
  bits = nullptr;
}

int GraphicBase::setImageSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    imageWidth = imageHeight = 0;
    if (getHwnd()) {
      releaseBitmap();
      refresh();
    }
    return 0;
  }
  if (!getHwnd()) {
    imageWidth = w;
    imageHeight = h;
    return 0;
  }
  const BITMAPINFOHEADER previous = bitmapInfo.bmiHeader;
  bitmapInfo.bmiHeader.biWidth = w;
  bitmapInfo.bmiHeader.biHeight = -h;
  if (!makeBitmap()) {
    bitmapInfo.bmiHeader = previous;
    return -1;
  }
  imageWidth = w;
  imageHeight = h;
  refresh();
  return 0;
}

void GraphicBase::setBars(HWND hwnd, UINT mask, int pageWidth, int pageHeight) {
  for (auto [copy, bar, page, extent] :
       {std::tuple{&hScroll, SB_HORZ, pageWidth, imageWidth}, std::tuple{&vScroll, SB_VERT, pageHeight, imageHeight}}) {
    copy->fMask = mask;
    copy->nMin = 0;
    copy->nMax = extent - 1;
    if (mask & SIF_PAGE) copy->nPage = static_cast<UINT>(page);
    if (mask & SIF_POS) copy->nPos = 0;
    SetScrollInfo(hwnd, bar, copy, TRUE);
    copy->fMask = SIF_POS;  // scrolling sets the position only
  }
}

void GraphicBase::createPicture(HWND hwnd) {
  BITMAPINFOHEADER& header = bitmapInfo.bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = imageWidth;
  header.biHeight = -imageHeight;  // top-down: the first row in memory is the top row
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = 0;
  header.biXPelsPerMeter = 0;
  header.biYPelsPerMeter = 0;
  header.biClrUsed = 1;
  header.biClrImportant = 0;

  setBars(hwnd, SIF_RANGE | SIF_PAGE | SIF_POS, width - 1, height - 1);
  RECT rc;
  GetClientRect(hwnd, &rc);  // a bar shown or hidden above changed the client area
  setBars(hwnd, SIF_RANGE | SIF_PAGE, rc.right, rc.bottom);

  windowDC = GetDC(hwnd);
  // No size yet gives no bitmap; a size that cannot be allocated gives none either, and no picture.
  if (!makeBitmap()) imageWidth = imageHeight = 0;
  mouseEvent = 0;
  onCreate();
}

void GraphicBase::paint(HWND hwnd) {
  const int hpos = barInfo(hwnd, SB_HORZ, SIF_POS);
  const int vpos = barInfo(hwnd, SB_VERT, SIF_POS);
  const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GREY));
  const GdiObject<HBRUSH> brush(CreateSolidBrush(GREY));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  {
    const GdiSelection penSelected(dc, pen.get());
    const GdiSelection brushSelected(dc, brush.get());
    if (imageWidth > 0 && imageHeight > 0) {
      StretchBlt(dc, -hpos, -vpos, imageWidth, imageHeight, memoryDC.get(), 0, 0, imageWidth, imageHeight, SRCCOPY);
      if (width - imageWidth > 0) Rectangle(dc, imageWidth, 0, width, height);
      if (height - imageHeight > 0) Rectangle(dc, 0, imageHeight, width, height);
    } else {
      Rectangle(dc, 0, 0, width, height);
    }
  }
  EndPaint(hwnd, &ps);
}

void GraphicBase::scroll(HWND hwnd, SCROLLINFO& copy, int bar, WORD request) {
  const int halfPage = static_cast<int>(copy.nPage / 2);
  switch (request) {
    case SB_LINEUP:
      copy.nPos = std::max(copy.nPos - scrollStep, 0);
      break;
    case SB_LINEDOWN:
      copy.nPos = std::min(copy.nPos + scrollStep, copy.nMax);
      break;
    case SB_PAGEUP:
      copy.nPos = std::max(copy.nPos - halfPage, 0);
      break;
    case SB_PAGEDOWN:
      copy.nPos = std::min(copy.nPos + halfPage, copy.nMax);
      break;
    case SB_THUMBTRACK:
      copy.nPos = barInfo(hwnd, bar, SIF_TRACKPOS);
      break;
    default:
      return;
  }
  SetScrollInfo(hwnd, bar, &copy, TRUE);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void GraphicBase::mouse(HWND hwnd, UINT message) {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(hwnd, &point);
  mouseX = point.x + barInfo(hwnd, SB_HORZ, SIF_TRACKPOS);
  mouseY = point.y + barInfo(hwnd, SB_VERT, SIF_TRACKPOS);
  const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
  if (message != WM_MOUSEMOVE) {
    if (release)
      mouseEvent = 2;
    else if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK)
      mouseEvent = 4;
    else
      mouseEvent = 1;
    modifiers = (GetKeyState(VK_SHIFT) < 0 ? 4 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                (GetKeyState(VK_MENU) < 0 ? 1 : 0);
  }
  // The release is recorded before the capture goes, so that losing it here cuts no press short.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) SetCapture(hwnd);
  if (release) ReleaseCapture();
  if (onMouse(modifiers, mouseEvent, mouseX, mouseY)) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

void GraphicBase::captureLost(HWND hwnd, HWND taker) {
  // Another window, another program or the system took the mouse during a press: the press ends there,
  // as a release where the pointer last was, and later moves pick nothing.
  if (taker == hwnd || (mouseEvent != 1 && mouseEvent != 4)) return;
  mouseEvent = 2;
  if (onMouse(modifiers, mouseEvent, mouseX, mouseY)) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

LRESULT GraphicBase::onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      createPicture(hwnd);
      return 0;
    case WM_DESTROY:
      onDestroy();
      ReleaseDC(hwnd, windowDC);
      windowDC = nullptr;
      releaseBitmap();  // getBits is null from now on, so no late writer reaches freed memory
      return 0;
    case WM_MOVE:
      return 0;
    case WM_SIZE: {
      setBars(hwnd, SIF_RANGE | SIF_PAGE, LOWORD(lParam), HIWORD(lParam));
      RECT rc;
      GetClientRect(hwnd, &rc);
      setBars(hwnd, SIF_RANGE | SIF_PAGE, rc.right, rc.bottom);
      onSize(LOWORD(lParam), HIWORD(lParam));
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
      return 0;
    }
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGING:
      setBars(hwnd, SIF_RANGE, 0, 0);
      return 0;
    case WM_HSCROLL:
      scroll(hwnd, hScroll, SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      scroll(hwnd, vScroll, SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      mouse(hwnd, message);
      return 0;
    case WM_CAPTURECHANGED:
      captureLost(hwnd, reinterpret_cast<HWND>(lParam));
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}
