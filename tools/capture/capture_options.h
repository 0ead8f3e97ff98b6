#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace glowmere::capture {

// What the command line asks for.
struct CaptureOptions {
  float from = 0.0f;         // first captured time, seconds
  float to = 0.0f;           // last captured time, seconds (inclusive)
  float fps = 30.0f;         // frames per second of the capture (and of the update frames)
  uint32_t width = 1024;
  uint32_t height = 768;
  std::string out = ".";     // folder the PNG files go to; made when missing
  bool silent = false;       // loudness from silence instead of the music
  bool help = false;
};

inline constexpr const char* captureUsage =
    "usage: glowmere-capture --to S [--from S] [--fps N] [--size WxH] [--out DIR] [--silent]\n"
    "Run in a scene's working directory. Plays the scene headlessly from time 0 at N frames per\n"
    "second (default 30) and writes the frames between the two times (default from 0) as\n"
    "DIR/frame_NNNNNN.png (NNNNNN: the frame's number counted from time 0), WxH pixels\n"
    "(default 1024x768). The loudness of each frame comes from the decoded music at its time;\n"
    "--silent uses silence instead.\n";

// Reads the arguments after the program name. On a fault returns nothing and says why in `error`.
std::optional<CaptureOptions> parseCaptureOptions(std::span<const char* const> arguments, std::string& error);

}  // namespace glowmere::capture
