#pragma once

#include <string>

#include "app/frame_stepper.h"

namespace glowmere::inspect {

// Computes `frames` update frames `delta` apart with the sample levels of each taken from the
// decoded music file, as the capture tool takes them: before each frame, the 256 sample frames
// that end at its time. False, with the reason in `error`, when the music cannot be decoded.
bool stepMusicFrames(const std::string& musicFile, int frames, float delta, SteppedFrames& last, std::string& error);

}  // namespace glowmere::inspect
