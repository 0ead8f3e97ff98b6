#pragma once

namespace glowmere::os {

// The C heap, which a software OpenGL driver also keeps its texture storage in.

// Maps every block of a megabyte or more on its own, so that freeing it gives it back to the
// system at once, and keeps that threshold fixed: by default the allocator raises it with each
// large block freed and serves later large blocks from its arenas, where remade render targets
// leave holes of the wrong size and the resident memory grows with nothing holding it. The free
// top of the heap is kept (up to 64 MiB) rather than given back after every free: the software
// driver's per-frame memory would otherwise be unmapped and faulted in again each frame.
void mapLargeBlocksApart();

// Makes the allocator map large blocks with transparent huge pages (2 MiB) where the system allows
// them on request: a software renderer zero-fills every render target it makes, tens of megabytes
// at start-up, and faulting that in 4 KiB at a time costs about as much again. The allocator reads
// the setting only when a process starts, so this starts the program once more, with the same
// arguments, the same process id and the setting added to GLIBC_TUNABLES; it returns when the
// setting is there already (an explicit hugetlb setting is kept), after one restart, or when the
// restart failed.
void restartWithLargePages(char** argv);

// Gives the heap's free pages back to the system (after many large objects were freed at once).
void releaseFreeHeapPages();

}  // namespace glowmere::os
