#pragma once

#include <span>
#include <string>
#include <string_view>

namespace glowmere::capture {

// One of ffmpeg's video encoders as the capture drives it.
struct VideoEncoder {
  const char* name;            // ffmpeg's name of the encoder
  int defaultCrf;              // the constant rate factor when --crf is not given
  int maxCrf;                  // its largest (worst) value, 0 the best; 0 for a lossless encoder without one
  const char* presetOption;    // ffmpeg's option that --preset sets; null when the encoder has none
  std::span<const char* const> presetNames;  // the presets by name; empty: a whole number instead
  int presetMin, presetMax;    // the range of a numbered preset
  const char* defaultPreset;
  const char* options;         // more options of the encoder for ffmpeg, space-separated
};

// A kind of video (--codec) and the encoders that make it, in order of preference.
struct VideoCodec {
  const char* name;
  std::span<const VideoEncoder* const> encoders;
  const char* defaultPixFmt;   // the pixel format when --pix-fmt is not given
  const char* mp4Tag;          // the sample entry in an MP4 when not ffmpeg's own; null otherwise
};

// A container the capture writes, chosen by the file's extension, with its sound and the codecs it
// holds.
struct VideoContainer {
  const char* extension;     // with its dot, lower case
  const char* muxer;         // ffmpeg's name of the container
  const char* audioEncoder;
  const char* audioBitRate;  // null for uncompressed sound
  std::span<const char* const> codecs;  // the --codec names it holds; the first is the default
  const char* options;       // more options of the container for ffmpeg, space-separated
};

// The container for a file name by its extension (.mp4, .mkv or .webm, any case); null for others.
const VideoContainer* videoContainerFor(std::string_view path);

// The codec of a --codec name (h264, h265, vp9, av1, ffv1); null for others.
const VideoCodec* videoCodecNamed(std::string_view name);

// Why an encoder does not take a --preset, in one line; empty when it takes it.
std::string presetError(const VideoEncoder& encoder, std::string_view preset);

// Whether a container holds a codec.
bool containerHolds(const VideoContainer& container, const VideoCodec& codec);

// The extensions videoContainerFor knows and the codec names, for messages.
inline constexpr const char* videoExtensions = ".mp4, .mkv or .webm";
inline constexpr const char* videoCodecNames = "h264, h265, vp9, av1 or ffv1";

}  // namespace glowmere::capture
