#pragma once
// Large freed blocks kept by the process for its next requests instead of handed back to the
// system. A slide switch frees one slide's pixels and the decoder's coefficient buffers and at
// once asks for the same amounts again; handed back and taken anew, every page of them would be
// faulted in and cleared again on every switch (some 750 pages a switch).
#ifdef _WIN32
// The Windows heap keeps no such thresholds to set; its large blocks are its own concern.
inline void KeepFreedMemoryForReuse() {}
#else
void KeepFreedMemoryForReuse();  // heap_reuse_glibc.cpp
#endif
