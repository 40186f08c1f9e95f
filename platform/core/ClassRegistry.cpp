// Window classes registered, found by name without case, and removed when unused.
#include "core/ClassRegistry.h"

#include "backend/UpperFloors.h"

namespace platform {

// Only A to Z are folded to lower case; every other unit must match exactly.
bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// A null pointer gives an empty view.
std::u16string_view unitString(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::registerSystemClasses() {
  if (systemRegistered_) return;
  systemRegistered_ = true;  // before the calls: they come back through registerSystemClass
  // Both calls register through registerSystemClass, which goes back into add and so into this
  // method; the flag set above ends that loop.
  upperFloors().registerControlClasses();
  upperFloors().registerShellClasses();
}

ATOM ClassRegistry::add(const WNDCLASSEXW& wc, bool system) {
  // Every public entry point first makes sure the system classes exist.
  registerSystemClasses();
  // A class needs a window procedure and a real string name; an atom passed as the name is
  // refused.
  if (wc.lpfnWndProc == nullptr || wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName)) return 0;
  const std::u16string_view name = wc.lpszClassName;
  // An empty name, negative extra sizes, or more than 4096 extra window bytes are refused.
  if (name.empty() || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 || wc.cbWndExtra > 4096) return 0;
  const HINSTANCE module = wc.hInstance ? wc.hInstance : GetModuleHandleW(nullptr);
  for (const auto& c : classes_)
    if (c->system == system && sameName(c->name, name) && (system || c->record.hInstance == module)) return 0;
  auto entry = std::make_shared<WindowClass>();
  entry->name = name;
  entry->record = wc;
  entry->record.cbSize = sizeof(WNDCLASSEXW);
  entry->record.hInstance = system ? nullptr : module;
  entry->record.lpszMenuName = nullptr;
  // The stored record points at the entry's own copy of the name, so the caller's buffer need not
  // outlive the call; the menu name is dropped.
  entry->record.lpszClassName = entry->name.c_str();
  entry->system = system;
  // Atoms are handed out in sequence and are not given again after a class is removed.
  entry->atom = nextAtom_++;
  classes_.push_back(entry);
  return entry->atom;
}

std::shared_ptr<WindowClass> ClassRegistry::find(LPCWSTR name, HINSTANCE module) {
  registerSystemClasses();
  if (name == nullptr) return nullptr;
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  auto matches = [&](const WindowClass& c) {
    if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return sameName(c.name, name);
  };
  // The module's program classes are searched first, so they hide system classes of the same name;
  // an atom name matches by number.
  for (const auto& c : classes_)
    if (!c->system && c->record.hInstance == module && matches(*c)) return c;
  for (const auto& c : classes_)
    if (c->system && matches(*c)) return c;
  return nullptr;
}

BOOL ClassRegistry::remove(LPCWSTR name, HINSTANCE module) {
  registerSystemClasses();
  if (name == nullptr) return FALSE;
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  for (auto it = classes_.begin(); it != classes_.end(); ++it) {
    const WindowClass& c = **it;
    if (c.system || c.record.hInstance != module) continue;
    const bool match = IS_INTRESOURCE(name) ? c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                            : sameName(c.name, name);
    if (!match) continue;
    // A class that still has windows is not removed, and the search stops there with FALSE.
    if (c.windows > 0) return FALSE;
    classes_.erase(it);
    return TRUE;
  }
  return FALSE;
}

void ClassRegistry::clearProgramClasses() {
  // Every program class is dropped, whatever its count of windows, and system classes stay.
  std::erase_if(classes_, [](const auto& c) { return !c->system; });
}

ATOM registerSystemClass(const WNDCLASSEXW& wc) { return ClassRegistry::instance().add(wc, true); }

}  // namespace platform

namespace {

// Record sizes are version markers: this layer's own size, or 48, that of the 32-bit record.
bool knownClassSize(UINT size) { return size == sizeof(WNDCLASSEXW) || size == 48; }

}  // namespace

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  // Only the two known record sizes are accepted.
  if (wc == nullptr || !knownClassSize(wc->cbSize)) return 0;
  return platform::ClassRegistry::instance().add(*wc, false);
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr) return 0;
  // The small record becomes the extended one, with this layer's own size and no small icon.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return platform::ClassRegistry::instance().add(ex, false);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  return platform::ClassRegistry::instance().remove(className, instance);
}

BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
  if (wc == nullptr) return FALSE;
  auto c = platform::ClassRegistry::instance().find(className, instance);
  if (!c) return FALSE;
  *wc = c->record;
  // The atom is returned as the success value, so a found class always reads as true.
  return c->atom;
}
