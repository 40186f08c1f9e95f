// kernel32: module handle and system information.
#pragma once

#include "windef.h"

typedef struct _SYSTEM_INFO {
  union {
    DWORD dwOemId;
    struct {
      WORD wProcessorArchitecture;
      WORD wReserved;
    };
  };
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
} SYSTEM_INFO, *LPSYSTEM_INFO;

// Thread-safe: the engine asks it from any thread.
void WINAPI GetSystemInfo(LPSYSTEM_INFO info);

typedef ULONG_PTR SIZE_T;

// The heap that malloc and operator new draw from: the same nonzero handle on every call.
HANDLE WINAPI GetProcessHeap(void);
// Gives the free pages of the process heap back to the system. The result is the bytes the heap still holds
// free (at least its largest free block); 0 for any other handle. The flags are ignored.
SIZE_T WINAPI HeapCompact(HANDLE heap, DWORD flags);

// The program's own module: the same nonzero handle on every call. Other names are not found (NULL).
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD WINAPI GetTickCount(void);
void WINAPI Sleep(DWORD milliseconds);
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);
