#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "video_format.h"

namespace glowmere::capture {

// What the command line asks for.
struct CaptureOptions {
  float from = 0.0f;         // first captured time, seconds
  float to = 0.0f;           // last captured time, seconds (inclusive)
  float fps = 30.0f;         // frames per second of the capture (and of the update frames)
  uint32_t width = 1024;
  uint32_t height = 768;
  std::string out = ".";     // folder the PNG files go to; made when missing
  bool silent = false;       // loudness (and, in a video, the sound) from silence instead of the music
  std::string video;         // a video file instead of PNG files, when not empty
  const VideoFormat* format = nullptr;  // the video's container and encoders, from its extension
  int crf = 0;               // the video encoder's constant rate factor
  bool noAudio = false;      // a video without a sound track
  bool help = false;
};

// The option list printed with --help and after a wrong command line.
std::string captureUsage();

// Reads the command line (argv[0] is the program). On a fault returns nothing and says why in
// `error`, in one line.
std::optional<CaptureOptions> parseCaptureOptions(int argc, const char* const* argv, std::string& error);

}  // namespace glowmere::capture
