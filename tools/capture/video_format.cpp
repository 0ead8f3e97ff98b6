#include "video_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

namespace glowmere::capture {

namespace {

constexpr const char* x26xPresets[] = {"ultrafast", "superfast", "veryfast", "faster",   "fast",
                                       "medium",    "slow",      "slower",   "veryslow", "placebo"};

// H.264 plays everywhere. H.265 keeps its own messages to errors. VP9 needs a zero bit rate for a
// constant quality and is slow unless told to use rows in parallel and a faster search (its preset is
// -cpu-used). SVT-AV1 is the fast AV1 encoder; libaom's, when it is the only one, is told the same as
// VP9's. FFV1 is lossless: it has neither rate factor nor preset; level 3 codes slices in parallel.
constexpr VideoEncoder x264{"libx264", 18, 51, "-preset", x26xPresets, 0, 0, "medium", ""};
constexpr VideoEncoder x265{"libx265", 22, 51, "-preset", x26xPresets, 0, 0, "medium", "-x265-params log-level=error"};
constexpr VideoEncoder vpx9{"libvpx-vp9", 31, 63, "-cpu-used", {}, 0, 8, "4", "-b:v 0 -deadline good -row-mt 1"};
constexpr VideoEncoder svtAv1{"libsvtav1", 35, 63, "-preset", {}, 0, 13, "8", ""};
constexpr VideoEncoder aomAv1{"libaom-av1", 32, 63, "-cpu-used", {}, 0, 8, "6", "-b:v 0 -row-mt 1"};
constexpr VideoEncoder ffv1{"ffv1", 0, 0, nullptr, {}, 0, 0, nullptr, "-level 3"};

constexpr const VideoEncoder* h264Encoders[] = {&x264};
constexpr const VideoEncoder* h265Encoders[] = {&x265};
constexpr const VideoEncoder* vp9Encoders[] = {&vpx9};
constexpr const VideoEncoder* av1Encoders[] = {&svtAv1, &aomAv1};
constexpr const VideoEncoder* ffv1Encoders[] = {&ffv1};

// 4:2:0 plays everywhere; FFV1 keeps the frames' RGB, so that they come back exactly. Apple's players
// take H.265 in an MP4 only under the hvc1 entry.
constexpr std::array codecs{
    VideoCodec{"h264", h264Encoders, "yuv420p", nullptr}, VideoCodec{"h265", h265Encoders, "yuv420p", "hvc1"},
    VideoCodec{"vp9", vp9Encoders, "yuv420p", nullptr},   VideoCodec{"av1", av1Encoders, "yuv420p", nullptr},
    VideoCodec{"ffv1", ffv1Encoders, "bgr0", nullptr},
};

constexpr const char* mp4Codecs[] = {"h264", "h265", "vp9", "av1"};
constexpr const char* matroskaCodecs[] = {"h264", "h265", "vp9", "av1", "ffv1"};
constexpr const char* webmCodecs[] = {"vp9", "av1"};

// AAC plays everywhere; the MP4 index goes first, so that a player can start before the whole file
// is there. Matroska keeps the sound as it is, 16-bit PCM: compressed sound starts with the
// encoder's priming, which FFmpeg's concat would repeat at every join, so pieces meant to be joined
// are made as .mkv. WebM holds only VP8/VP9/AV1 and Vorbis/Opus.
constexpr std::array containers{
    VideoContainer{".mp4", "mp4", "aac", "192k", mp4Codecs, "-movflags +faststart"},
    VideoContainer{".mkv", "matroska", "pcm_s16le", nullptr, matroskaCodecs, ""},
    VideoContainer{".webm", "webm", "libopus", "160k", webmCodecs, ""},
};

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

const VideoContainer* videoContainerFor(std::string_view path) {
  for (const VideoContainer& container : containers) {
    if (endsWithIgnoringCase(path, container.extension)) return &container;
  }
  return nullptr;
}

const VideoCodec* videoCodecNamed(std::string_view name) {
  for (const VideoCodec& codec : codecs) {
    if (name == codec.name) return &codec;
  }
  return nullptr;
}

std::string presetError(const VideoEncoder& encoder, std::string_view preset) {
  const std::string what = std::string(" for ") + encoder.name + ", not " + std::string(preset);
  if (encoder.presetOption == nullptr) return std::string("--preset does not apply to ") + encoder.name + ", which has none";
  if (!encoder.presetNames.empty()) {
    for (const char* name : encoder.presetNames) {
      if (preset == name) return {};
    }
    std::string names;
    for (const char* name : encoder.presetNames) names += (names.empty() ? "" : " ") + std::string(name);
    return "--preset needs one of " + names + what;
  }
  int number = 0;
  const auto [end, fault] = std::from_chars(preset.data(), preset.data() + preset.size(), number);
  if (fault != std::errc() || end != preset.data() + preset.size() || number < encoder.presetMin ||
      number > encoder.presetMax) {
    return "--preset needs a whole number from " + std::to_string(encoder.presetMin) + " to " +
           std::to_string(encoder.presetMax) + what;
  }
  return {};
}

bool containerHolds(const VideoContainer& container, const VideoCodec& codec) {
  return std::any_of(container.codecs.begin(), container.codecs.end(),
                     [&](const char* name) { return std::strcmp(name, codec.name) == 0; });
}

}  // namespace glowmere::capture
