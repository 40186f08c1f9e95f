// The process heap handle and HeapCompact, which trims the C heap.
#include <windows.h>

#include <malloc.h>

namespace {
char processHeap;  // its address is the handle
}  // namespace

HANDLE WINAPI GetProcessHeap(void) { return &processHeap; }

SIZE_T WINAPI HeapCompact(HANDLE heap, DWORD) {
  if (heap != &processHeap) return 0;
  // Free blocks inside the heap stay mapped until trimmed; the trim returns their whole pages.
  malloc_trim(0);
  return mallinfo2().fordblks;
}
