#pragma once

#include "render/renderer.h"
#include "world/world.h"

namespace glowmere {

// The views other than the main view, for the render slot: point lights (cube scene pass and
// cube variance shadow maps), spot lights (scene pass and variance shadow maps), environment
// probes (cube scene pass and the mip chains of its surface and emission cubes) and water mirrors
// (the mirrored scene). Inactive
// views are skipped and keep what they last drew.
void renderPointLightViews(Renderer& renderer, World& world, float delta, float total);
void renderSpotLightViews(Renderer& renderer, World& world, float delta, float total);
void renderEnvironmentViews(Renderer& renderer, World& world, float delta, float total);
void renderWaterViews(Renderer& renderer, World& world, float delta, float total);

}  // namespace glowmere
