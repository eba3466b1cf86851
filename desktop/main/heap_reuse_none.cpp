#include "heap_reuse.h"

// The Windows heap keeps no such thresholds to set; its large blocks are its own concern.
void KeepFreedMemoryForReuse() {}
