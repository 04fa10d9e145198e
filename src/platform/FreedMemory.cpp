#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Free memory at the top of the heap stays up to this much; blocks below this size come from the
    // heap rather than being mapped (and unmapped) each on its own.
    constexpr int kKeptAtTop = 64 << 20;
    constexpr int kMappedFrom = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

}  // namespace platform
