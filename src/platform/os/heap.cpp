#include "platform/os/heap.h"

#include <malloc.h>

namespace glowmere::os {

void mapLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

void releaseFreeHeapPages() { malloc_trim(0); }

}  // namespace glowmere::os
