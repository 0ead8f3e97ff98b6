#include "platform/os/heap.h"

#include <malloc.h>

namespace glowmere::os {

void mapLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // A fixed mapping threshold also fixes the trim threshold at its small default of 128 KiB.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void releaseFreeHeapPages() { malloc_trim(0); }

}  // namespace glowmere::os
