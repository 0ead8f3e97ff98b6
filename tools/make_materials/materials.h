#pragma once

#include "material_images.h"

namespace glowmere::tools {

// The demo's mesh materials, each a size x size tile that repeats seamlessly.

// Ground tiles: 4 x 4 square flagstones in warm greys with dark grout and bevelled edges.
MaterialImages groundTiles(int size);

// Sandstone blocks: 4 courses of 2 blocks, every other course shifted by half a block.
MaterialImages stoneBlocks(int size);

// Polished white marble with grey-green veins.
MaterialImages marble(int size);

// Brushed steel: 2 x 2 panels with grooved seams and a rivet near each panel corner.
MaterialImages brushedMetal(int size);

// A dark glassy panel with glowing cyan lines: quarter circles in 8 x 8 cells, some cells with a
// glowing dot; the lines are the emission mask.
MaterialImages glowCircuit(int size);

// A plain light grey, fully specular and glossy surface with flat normals, for reflecting probes.
MaterialImages chrome(int size);

}  // namespace glowmere::tools
