#pragma once

#include "mesh.h"

namespace glowmere::tools {

// A torus about the y axis centred on the origin: ring radius 1.5, tube radius 0.5 (4 wide,
// 1 high).
Mesh torus();

// A faceted geodesic sphere of radius 1.5 about the origin: an icosahedron whose faces are split
// in four twice (320 flat triangles).
Mesh geodesicSphere();

// A square bar 1.2 thick and 4 high standing on the origin, its cross-section turning a quarter
// turn from bottom to top.
Mesh twistedBar();

// A trefoil knot: a tube of radius 0.3 along the (2, 3) torus knot on a torus of ring radius 1.6
// and tube radius 0.6, centred on the origin (about 5 wide, 1.8 high).
Mesh knot();

// Twelve cubes of edge 0.6 on a ring of radius 2.5 about the y axis, centred on the origin, each
// tipped a further 30 degrees about the ring than the one before.
Mesh cubeRing();

// A smooth sphere of radius 1 about the origin, 64 steps around and 32 from pole to pole.
Mesh sphere();

// A round disc of radius 0.5 and thickness 0.06, centred on the origin, its faces up and down.
Mesh disc();

}  // namespace glowmere::tools
