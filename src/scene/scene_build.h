#pragma once

#include <cstdint>
#include <memory>

#include "description/scene_description.h"
#include "platform/gfx/device.h"
#include "world/view_stock.h"
#include "world/world.h"

namespace glowmere {

class EffectSet;

// Turns a scene description into the empty World `world`, making its GPU objects on `device`: its
// main view (id 0, `width` x `height`, a default camera), its light volumes, and a node for each
// described node with its transform and the first of its kind lines whose kind can be built, with
// that kind's meshes, textures and views.
// What building finds (a later SPEC line that is not read) is added to `findings` and, with
// `tellUser`, named on the debugger output. `result` receives the outcome of making the light
// volumes. Views and light volumes are taken from `views` where it has them (an empty stock for a
// first build).
void buildWorld(World& world, gfx::Device& device, ViewStock& views, const SceneDescription& description,
                const EffectSet* effects, uint32_t width, uint32_t height, bool tellUser, std::vector<Finding>& findings,
                int32_t* result);

// The node tree of a described scene with its transforms and no kinds: how the tree moves.
std::unique_ptr<SceneNode> buildNodeTree(const DescribedNode& root);

}  // namespace glowmere
