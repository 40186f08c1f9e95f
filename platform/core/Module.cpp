// kernel32: the module handle, the tick count, sleeping and the thread's last error.
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <thread>

namespace {
// The program is the only module; its handle is the address of this object.
int programModule;
thread_local DWORD lastError = 0;
}  // namespace

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
  return moduleName ? nullptr : reinterpret_cast<HMODULE>(&programModule);
}

DWORD WINAPI GetTickCount(void) { return timeGetTime(); }

void WINAPI Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

DWORD WINAPI GetLastError(void) { return lastError; }
void WINAPI SetLastError(DWORD error) { lastError = error; }
