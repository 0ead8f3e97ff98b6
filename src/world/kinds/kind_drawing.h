#pragma once

#include <cstdint>

#include "gpu/draw_context.h"
#include "platform/math/matrix.h"

namespace glowmere {

// Drawing of the node kinds in a view's scene pass, on the main thread, with the node's
// render-slot matrices, through the renderer's draw context: bind the kind's textures, set the geometry effect's object
// constants, apply it and draw the mesh. Eyes and lights draw nothing.
int32_t drawMeshNode(const DrawContext& draw, void* kind, float delta, float total, const math::Matrix& world,
                     const math::Matrix& inverseWorld);
int32_t drawEnvProbe(const DrawContext& draw, void* kind, float delta, float total, const math::Matrix& world,
                     const math::Matrix& inverseWorld);
int32_t drawWater(const DrawContext& draw, void* kind, float delta, float total, const math::Matrix& world,
                  const math::Matrix& inverseWorld);
int32_t drawNothing(const DrawContext& draw, void* kind, float delta, float total, const math::Matrix& world,
                    const math::Matrix& inverseWorld);

}  // namespace glowmere
