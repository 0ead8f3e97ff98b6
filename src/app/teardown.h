#pragma once

#include "render/renderer.h"

namespace glowmere {

// Ends the update thread, then releases everything start-up made, the renderer's GPU objects
// last. Each part is skipped when its object was never made, so it also serves a start-up that
// failed half way.
void teardown(Renderer& renderer);

}  // namespace glowmere
