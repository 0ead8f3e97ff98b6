#pragma once

#include <cstdint>

#include "formats/bounding_volume.h"
#include "gpu/draw_context.h"
#include "platform/math/matrix.h"

namespace glowmere {

// Per-frame operations of a node kind on its kind object. The update is called on the update
// thread with the node's matrices of the update slot, the render in a view's scene pass with those
// of the render slot. Results are ignored.
using KindCallback = int32_t (*)(void* kindData, float delta, float total, const math::Matrix& world,
                                 const math::Matrix& inverseWorld);
// A kind's drawing: as KindCallback, with the renderer's draw context it binds and draws through.
using KindDrawCallback = int32_t (*)(const DrawContext& draw, void* kindData, float delta, float total,
                                     const math::Matrix& world, const math::Matrix& inverseWorld);
using FreeKindCallback = void (*)(void* kindData);

// What makes a node a mesh, camera, light, water surface or probe: the kind object, its three
// operations and the node fields the kind decides.
struct NodeKind {
  void* data = nullptr;
  KindCallback update = nullptr;
  KindDrawCallback render = nullptr;
  FreeKindCallback free = nullptr;
  // The kind object's "shown" byte (its first field); the node takes part in visibility only while
  // it is non-zero.
  uint8_t* shown = nullptr;
  const BoundingVolume* localBounds = nullptr;
  int32_t excludedViewId = -1;
  uint8_t sortByDistance = 1;
};

}  // namespace glowmere
