// How the rooms that implement system window classes (controls/, shell/) make them known: the window
// manager calls each room's register function once, before the first class lookup.
#pragma once

#include <windows.h>

namespace platform {

// Registers a class that every module finds, whatever instance (or NULL) the caller passes.
// 0 when a system class of that name (compared without regard to case) exists.
ATOM registerSystemClass(const WNDCLASSEXW& wc);

// Implemented by controls/ ("BUTTON", "EDIT", "STATIC", "SCROLLBAR", the common controls).
void registerControlClasses();
// Implemented by shell/ (menu popups, message box, file dialog, and any other window class of its own).
void registerShellClasses();

}  // namespace platform
