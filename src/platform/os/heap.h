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

// Gives the heap's free pages back to the system (after many large objects were freed at once).
void releaseFreeHeapPages();

}  // namespace glowmere::os
