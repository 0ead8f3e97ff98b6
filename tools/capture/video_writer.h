#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "video_format.h"

namespace glowmere::capture {

struct VideoSettings {
  const VideoFormat* format = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  float fps = 30.0f;
  int crf = 18;
  bool withSound = true;
  std::span<const int16_t> sound;       // the whole sound track: interleaved stereo at musicRate
  const char* soundDelay = nullptr;     // ffmpeg's -itsoffset for the sound input, if any (opus_priming.h)
};

// Encodes frames into a video through the `ffmpeg` program, which reads them raw from a pipe. The
// program rather than FFmpeg's libraries: it brings every encoder and container the user's own
// ffmpeg has, with the same names, and as a process of its own it encodes on the other core while
// the next frame renders. The sound track goes to it as a temporary file that has no name.
//
// The video is written under a temporary name beside the final one (the name with ".part" added)
// and renamed when complete; a failed or abandoned video leaves no file behind.
class VideoWriter {
 public:
  VideoWriter() = default;
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;
  ~VideoWriter() { abandon(); }

  // Makes the partial file beside `path`, so that an unwritable place is known before any frame
  // is drawn. False, with what failed in `error`.
  bool reserve(const std::string& path, std::string& error);
  // Starts the encoder on the reserved file. False, with what failed in `error`.
  bool start(const VideoSettings& settings, std::string& error);
  // One frame: width x height 8-bit RGBA pixels, rows from the top.
  bool writeFrame(std::span<const uint8_t> rgba, std::string& error);
  // Ends the input, waits for the encoder and gives the video its name.
  bool finish(std::string& error);
  // Stops the encoder and removes the partial file; nothing when there is none.
  void abandon();

  const std::string& partialPath() const { return partial_; }

 private:
  bool startEncoder(const VideoSettings& settings, std::string& error);
  // Waits for the encoder's end; false, with its message, unless it succeeded.
  bool waitForEncoder(std::string& error);

  pid_t encoder_ = -1;
  int input_ = -1;               // the pipe to the encoder's standard input
  std::FILE* messages_ = nullptr;  // the encoder's standard error
  std::FILE* sound_ = nullptr;
  std::string path_;
  std::string partial_;
};

}  // namespace glowmere::capture
