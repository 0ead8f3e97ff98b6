#pragma once

#include "mesh.h"

namespace glowmere::tools {

// The ground: a flat square of 200 x 200 units at y = 0 centred on the origin, facing up, in
// 20 x 20 cells; the texture repeats every 8 units (25 times across).
Mesh ground();

// A column 5.8 units tall standing on the origin: a square plinth (1.6 wide, 0.3 high), a round
// base moulding, a fluted, slightly tapering shaft (radius 0.5 to 0.42, 24 flutes), a capital with
// a collar and a cushion, and a square slab on top (1.7 wide, 0.3 high).
Mesh column();

// A gate: a block 6 wide (x), 6 high (y) and 1.2 deep (z) with a round-headed opening 4 wide and
// 5 high; it stands on the origin, centred in x and z, the opening running along z.
Mesh arch();

// A straight flight of six steps 4 units wide (x from -2 to 2), rising 0.25 per step to a landing
// 1.5 high; the first riser stands at z = 0 and faces -z, the flight ends at z = 3.5.
Mesh stairs();

// A stepped platform of three square tiers, 6, 4.6 and 3.2 wide and 0.4 high each (1.2 in all),
// standing on the origin, centred in x and z.
Mesh plinth();

}  // namespace glowmere::tools
