#include "resident_pages.h"

#include <windows.h>

void ReleaseReadPages(std::span<const std::uint8_t> bytes) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const auto size = static_cast<std::uintptr_t>(system.dwPageSize);
  if (size == 0 || bytes.empty()) return;
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (start + size - 1) / size * size;
  const std::uintptr_t end = (start + bytes.size()) / size * size;
  if (end <= first) return;
  // Unlocking pages that are not locked takes them out of the working set; the call then reports
  // ERROR_NOT_LOCKED, which is what is expected here.
  VirtualUnlock(reinterpret_cast<void*>(first), end - first);
}
