#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/help_sections.h"
#include "frame_rate.h"
#include "video_format.h"

namespace CLI {
class App;
}

namespace glowmere::capture {

// What the command line asks for.
struct CaptureOptions {
  std::string sceneFolder;   // the scene's folder, worked in; empty: the current folder
  float from = 0.0f;         // first captured time, seconds
  float to = 0.0f;           // last captured time, seconds (inclusive)
  FrameRate rate;            // frames per second of the capture (and of the update frames)
  uint32_t width = 1024;
  uint32_t height = 768;
  std::string out = ".";     // folder the PNG files go to; made when missing (see anchorOutputPaths)
  bool silent = false;       // loudness (and, in a video, the sound) from silence instead of the music
  std::string video;         // a video file instead of PNG files, when not empty
  const VideoContainer* container = nullptr;  // the video's container, from its extension
  const VideoCodec* codec = nullptr;          // the video's codec: --codec, or the container's first
  std::optional<int> crf;    // the video encoder's constant rate factor; its own default when not given
  std::string preset;        // the video encoder's preset; its own default when empty
  std::string pixFmt;        // ffmpeg's pixel format of the video
  bool force = false;        // an existing video is overwritten
  std::vector<std::string> ffmpegArguments;  // after "--": more output options for ffmpeg, as they are
  bool noAudio = false;      // a video without a sound track
  bool help = false;
};

// The option list printed with --help and after a wrong command line.
std::string captureUsage();

// The option texts that are checked and converted after CLI11 has matched them, so that each
// fault names the option and the value it did not take.
struct CaptureOptionTexts {
  std::string from, to, fps, size, crf, codec;
};

// The command line as --help shows it: name, description, options (bound to `options` and
// `texts`) and footer. The manual page is written from the same description.
void describeCaptureCommandLine(CLI::App& app, CaptureOptions& options, CaptureOptionTexts& texts);
// The footer's exit codes and notes, and the program's one-line summary.
HelpSections captureHelpSections();

// --out and --video name places as seen from the folder the command was started in
// (`startFolder`), also when the capture works in another scene folder: a relative one is made
// absolute against it before the capture enters the scene's folder.
void anchorOutputPaths(CaptureOptions& options, const std::string& startFolder);

// Reads the command line (argv[0] is the program). On a fault returns nothing and says why in
// `error`, in one line.
std::optional<CaptureOptions> parseCaptureOptions(int argc, const char* const* argv, std::string& error);

// Why an encoder does not take the options' rate factor or preset, in one line; empty when it
// takes them. Checked for the codec's first encoder by parseCaptureOptions, and for the encoder
// chosen when ffmpeg lacks that one.
std::string encoderOptionsError(const CaptureOptions& options, const VideoEncoder& encoder);

}  // namespace glowmere::capture
