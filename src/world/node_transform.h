#pragma once

#include "anim/value_track.h"
#include "platform/math/matrix.h"

namespace glowmere {

// A node's animated local transform: either scale, rotations about X, Y, Z and a translation, or
// (in look-at mode) a camera placed by eye, at and up points.
struct NodeTransform {
  math::Matrix local = math::matrixIdentity();
  math::Matrix localInverse = math::matrixIdentity();
  Vec3Track translation;
  ScalarTrack rotationX;  // radians
  ScalarTrack rotationY;
  ScalarTrack rotationZ;
  ScalarTrack scale{1.0f};
  bool lookAtMode = false;
  Vec3Track eye;
  Vec3Track at;
  Vec3Track up;
};

// Evaluates the tracks of the transform's mode with delta and rebuilds `local` and `localInverse`
// from their update-slot values. The other mode's tracks are not evaluated, so their time pauses.
void buildNodeTransform(NodeTransform& transform, float delta);

}  // namespace glowmere
