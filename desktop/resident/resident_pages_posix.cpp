#include "resident_pages.h"

#include <sys/mman.h>
#include <unistd.h>

void ReleaseReadPages(std::span<const std::uint8_t> bytes) {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || bytes.empty()) return;
  const auto size = static_cast<std::uintptr_t>(page);
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (start + size - 1) / size * size;
  const std::uintptr_t end = (start + bytes.size()) / size * size;
  if (end <= first) return;
  // A clean page of a file mapping is dropped from the process's page table and faulted in again
  // from the page cache when next read.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
