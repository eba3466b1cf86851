#include "heap_reuse.h"

#include <malloc.h>

namespace {

// Above the largest picture buffer (a 24-bit slide, 1.9 MB; the coefficients of a progressive
// slide, 1.8 MB): such blocks come from the heap, not from a mapping of their own that freeing
// unmaps.
constexpr int kMapThresholdBytes = 4 << 20;
// Free room at the heap's top kept rather than returned: a slide and its coefficients together.
constexpr int kTrimThresholdBytes = 8 << 20;

}  // namespace

void KeepFreedMemoryForReuse() {
  // Fixed values also stop the allocator's own adjustment of both, which depends on the order of
  // earlier frees and so kept the pages on some switches and not on others. A refused setting
  // leaves the allocator's defaults, which are only slower.
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
}
