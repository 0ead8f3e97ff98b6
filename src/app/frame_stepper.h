#pragma once

#include <cstdint>
#include <optional>

namespace glowmere {

// Where the last computed frame went and with which times.
struct SteppedFrames {
  int32_t slot = 0;
  float delta = 0.0f;
  float time = 0.0f;
};

// One turn of the player's loop on the calling thread: computes the update frame, then swaps the
// slots so that it becomes the render slot (renderFrame draws it) and the next update frame gets
// `delta` and the time after it. After the headless start-up the first frame has delta 0 and time
// 0. The caller sets the sample levels it wants before. Returns the computed frame.
SteppedFrames advanceFrame(float delta);

// The same turn with the next frame's time given rather than added up: a capture at a fixed rate
// hands each frame the time it works out from the frame's number, which a running single-precision
// total reaches only roughly (milliseconds off after minutes).
SteppedFrames advanceFrameTo(float delta, float nextTime);

// Computes `frames` update frames on the calling thread, as the update thread would between the
// player's frame handshakes: the first into slot 0 with delta 0 and time 0, each later one after
// swapping the slots, with `delta` and a running total time. With `levels`, every sample level is
// set to it before each frame.
SteppedFrames stepUpdateFrames(int frames, float delta, std::optional<float> levels);

}  // namespace glowmere
