#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "capture_options.h"
#include "ffmpeg_command.h"

namespace glowmere::capture {

// What a video needs of ffmpeg, checked before the scene, the device and the shaders are set up, so
// that a missing program or encoder costs no start-up: that ffmpeg runs, has an encoder of the
// codec (the first of them it has goes into `encoder`) and the sound's encoder, and that the
// encoder takes the pixel format, rate factor and preset asked for. Returns the exit status for a
// fault with its reason in `error`: 1 when ffmpeg or an encoder is missing, 2 when the command line
// asks what the encoder does not take; 0 when all is there.
int checkVideoTools(const CaptureOptions& options, const VideoEncoder*& encoder, std::string& error);

// The writer's settings for the options, the encoder chosen and the sound track.
VideoSettings videoSettings(const CaptureOptions& options, const VideoEncoder& encoder,
                            std::span<const int16_t> sound);

}  // namespace glowmere::capture
