#pragma once

#include "render/renderer.h"
#include "world/world.h"

namespace glowmere {

// The main view's scene pass, then the clears of the back buffer and of the main view's light
// (and blur) targets, on which the flares and the lighting build.
void renderMainView(Renderer& renderer, World& world, float delta, float total);
// From the main view's scene targets and the lights' shadow maps to the picture in the back
// buffer: reduce, glow blur, ambient glow and its composite, spot-light and point-light
// accumulation, luminance reduction and tone mapping.
void composeFrame(Renderer& renderer, World& world);

}  // namespace glowmere
