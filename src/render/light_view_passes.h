#pragma once

#include "world/world.h"

namespace glowmere {

// The views other than the main view, for the render slot: point lights (cube scene pass and
// cube variance shadow maps), spot lights (scene pass and variance shadow maps), environment
// probes (cube scene pass and the mip chains of its surface and emission cubes) and water mirrors
// (the mirrored scene). Inactive
// views are skipped and keep what they last drew.
void renderPointLightViews(World& world, float delta, float total);
void renderSpotLightViews(World& world, float delta, float total);
void renderEnvironmentViews(World& world, float delta, float total);
void renderWaterViews(World& world, float delta, float total);

}  // namespace glowmere
