#pragma once

namespace glowmere {

// The first step of every update frame: condenses sampleLevels into the loudness of the update
// slot, which may rise at once but falls by at most 0.8 per second from the render slot's value,
// then advances soundColorTrack by the frame's delta. Allocates nothing.
void measureLoudness();

}  // namespace glowmere
