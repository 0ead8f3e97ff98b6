#pragma once

namespace glowmere {

// Computes one frame into the update slot, on the update thread.
void computeUpdateFrame();

}  // namespace glowmere
