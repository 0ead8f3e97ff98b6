#pragma once

#include "description/scene_description.h"
#include "platform/math/matrix.h"

namespace glowmere {

// A node's animated local transform, as its scene file describes it (`local` rebuilt from the tracks
// each update), with the inverse of `local`.
struct NodeTransform : TransformTracks {
  math::Matrix localInverse = math::matrixIdentity();
};

// Evaluates the tracks of the transform's mode with delta and rebuilds `local` and `localInverse`
// from their update-slot values. The other mode's tracks are not evaluated, so their time pauses.
void buildNodeTransform(NodeTransform& transform, float delta);

}  // namespace glowmere
