#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frame_rate.h"
#include "video_format.h"

namespace glowmere::capture {

// The video a capture makes.
struct VideoSettings {
  const VideoContainer* container = nullptr;
  const VideoCodec* codec = nullptr;
  const VideoEncoder* encoder = nullptr;  // one of the codec's, that this ffmpeg has
  uint32_t width = 0;
  uint32_t height = 0;
  FrameRate rate;
  int crf = 18;                       // not passed to an encoder without a rate factor
  std::string preset;                 // not passed to an encoder without presets
  std::string pixFmt = "yuv420p";
  std::vector<std::string> ffmpegArguments;  // the user's own output options, after the capture's
  bool withSound = true;
  std::span<const int16_t> sound;     // the whole sound track: interleaved stereo at musicRate
  const char* soundDelay = nullptr;   // ffmpeg's -itsoffset for the sound input, if any (opus_priming.h)
};

// The ffmpeg command that reads raw RGBA frames from its standard input and the sound track (16-bit
// stereo at musicRate) from descriptor `soundDescriptor`, and writes the video into `output`.
// `output` is always taken as a file's name: it goes to ffmpeg as "file:" and its absolute path, so
// that a name such as "pipe:1.mp4" or "-x.mp4" is not read as an address or an option.
std::vector<std::string> ffmpegCommand(const VideoSettings& settings, const std::string& output, int soundDescriptor);

}  // namespace glowmere::capture
