#pragma once

#include <cstdint>

#include "platform/math/matrix.h"

namespace glowmere {

// Drawing of the node kinds in a view's scene pass, on the main thread, with the node's
// render-slot matrices: bind the kind's textures, set the geometry effect's object constants,
// apply it and draw the mesh. Eyes and lights draw nothing.
int32_t drawMeshNode(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t drawEnvProbe(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t drawWater(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t drawNothing(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);

}  // namespace glowmere
