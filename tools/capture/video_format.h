#pragma once

#include <string_view>

namespace glowmere::capture {

// A container the capture writes and the encoders it uses, chosen by the file's extension.
struct VideoFormat {
  const char* extension;     // with its dot, lower case
  const char* muxer;         // ffmpeg's name of the container
  const char* videoEncoder;
  const char* audioEncoder;
  const char* audioBitRate;  // null for uncompressed sound
  int defaultCrf;            // the encoder's constant rate factor when --crf is not given
  int maxCrf;                // its largest (worst) value; 0 is the best
  const char* videoOptions;  // more options of the video encoder for ffmpeg, space-separated
};

// The format for a file name by its extension (.mp4, .mkv or .webm, any case); null for others.
const VideoFormat* videoFormatFor(std::string_view path);

// The extensions videoFormatFor knows, for messages: ".mp4, .mkv or .webm".
inline constexpr const char* videoExtensions = ".mp4, .mkv or .webm";

}  // namespace glowmere::capture
