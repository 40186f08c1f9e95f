// A small window program of the layer for the display smoke test: a top-level window whose client area is
// filled with one known colour; it reports the first left click in its client area on stdout and ends.
#include <windows.h>

#include <cstdio>

namespace {

constexpr COLORREF clientColour = RGB(0x20, 0xC0, 0x40);

LRESULT CALLBACK smokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(clientColour);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &ps);
      std::printf("painted\n");
      std::fflush(stdout);
      return 0;
    }
    case WM_LBUTTONDOWN:
      std::printf("click %d %d\n", static_cast<int>(static_cast<SHORT>(LOWORD(lParam))),
                  static_cast<int>(static_cast<SHORT>(HIWORD(lParam))));
      std::fflush(stdout);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  static const WCHAR className[] = {'s', 'm', 'o', 'k', 'e', 0};
  static const WCHAR title[] = {'S', 'm', 'o', 'k', 'e', 0};
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = smokeProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  if (RegisterClassExW(&wc) == 0) return 2;
  HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 320, 240, nullptr,
                                nullptr, wc.hInstance, nullptr);
  if (window == nullptr) return 3;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
