// Window classes: the program's (per module) and the system's (for every module).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowClass {
  std::u16string name;
  WNDCLASSEXW record{};  // lpszClassName points into `name`; lpszMenuName is not kept
  ATOM atom = 0;
  bool system = false;
  int windows = 0;  // live windows of the class; it cannot be unregistered while any exist
};

class ClassRegistry {
 public:
  static ClassRegistry& instance();

  ATOM add(const WNDCLASSEXW& wc, bool system);
  BOOL remove(LPCWSTR name, HINSTANCE module);
  // The program's class of that name for `module` first, then the system's; null when none.
  std::shared_ptr<WindowClass> find(LPCWSTR name, HINSTANCE module);
  // Drops every class of the program (the system classes stay).
  void clearProgramClasses();

 private:
  void registerSystemClasses();

  std::vector<std::shared_ptr<WindowClass>> classes_;
  ATOM nextAtom_ = 0xC000;
  bool systemRegistered_ = false;
};

// Registers a class that every module finds, whatever instance (or NULL) the caller passes.
// 0 when a system class of that name (compared without regard to case) exists.
ATOM registerSystemClass(const WNDCLASSEXW& wc);

// Class and window names: the same word whatever the case of its ASCII letters.
bool sameName(std::u16string_view a, std::u16string_view b);
// A zero-terminated unit string; empty for null.
std::u16string_view unitString(LPCWSTR text);

}  // namespace platform
