#pragma once

#include <string>
#include <string_view>

#include "video_format.h"

namespace glowmere::capture {

// libopus begins its stream with 312 sample frames at 48 kHz that the decoder drops (6.5 ms), and
// stamps its first packet 6.5 ms before the first sample. FFmpeg's Matroska and WebM muxer up to
// libavformat 59.30 took that early stamp for one it may not write and moved every stream 7 ms
// later, the pictures too, while players still start the sound at 0: the pictures came 7 ms after
// their sound. Fed 6.5 ms later, the sound's first packet is stamped 0 and nothing is moved.

// Whether this ffmpeg's muxer moves the streams, from the text of `ffmpeg -version` (its
// "libavformat 59. 27.100" line); false when the text names no version.
bool muxerMovesStreamsForOpus(std::string_view versionText);

// The delay, in seconds as ffmpeg's -itsoffset takes it, for the sound input of a video in
// `container` made by the ffmpeg on the PATH; null when none is needed (no Opus sound, or an ffmpeg
// that places the sound itself). Asks ffmpeg its version only for Opus in Matroska or WebM.
const char* opusSoundInputDelay(const VideoContainer& container);

}  // namespace glowmere::capture
