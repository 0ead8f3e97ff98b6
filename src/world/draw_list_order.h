#pragma once

#include "world/scene_node.h"

namespace glowmere {

// Draw lists are gathered in constant time per entry (each entry is put at the head) and put in
// their final order once per frame, so a frame costs n log n per list instead of the n² of a
// sorted insertion. The orders are those of a sorted insertion:
//  - 2D lists: decreasing key; entries with equal keys in the order they were gathered.
//  - cube lists: increasing key; of entries with equal keys the later gathered comes first.
// Both take the list as gathered (latest entry at the head) and allocate nothing.
DrawListEntry* orderViewList(DrawListEntry* gathered);
DrawListEntry* orderCubeList(DrawListEntry* gathered);

}  // namespace glowmere
