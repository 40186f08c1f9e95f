// Placeholder until the menu bar exists; replaced by shell/'s menu code.
#include "core/NonClientParts.h"

namespace platform {
void paintMenuBar(HWND, HDC, const RECT&) {}
void trackMenuBar(HWND, POINT) {}
void activateMenuBarByKey(HWND) {}
}  // namespace platform

#include "core/SystemClasses.h"
namespace platform {
void registerShellClasses() {}
}  // namespace platform
