#pragma once

#include <cstdint>
#include <optional>

namespace glowmere::inspect {

// Where the last computed frame went and with which times.
struct SteppedFrames {
  int32_t slot = 0;
  float delta = 0.0f;
  float time = 0.0f;
};

// Computes `frames` update frames on the calling thread, as the update thread would between the
// player's frame handshakes: the first into slot 0 with delta 0 and time 0, each later one after
// swapping the slots, with `delta` and a running total time. With `levels`, every sample level is
// set to it before each frame.
SteppedFrames stepUpdateFrames(int frames, float delta, std::optional<float> levels);

}  // namespace glowmere::inspect
