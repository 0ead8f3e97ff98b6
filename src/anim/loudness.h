#pragma once

namespace glowmere {

// The music's loudness per frame slot. The update thread writes the update slot before any track of
// the frame is evaluated; sound-driven tracks add it, times their sound factor, to their output.
extern float loudness[2];

}  // namespace glowmere
