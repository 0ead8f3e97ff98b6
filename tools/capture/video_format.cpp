#include "video_format.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace glowmere::capture {

namespace {

// H.264 and AAC play everywhere (the MP4 index goes first, so that a player can start before the
// whole file is there). Matroska keeps the sound as it is, 16-bit PCM: compressed sound starts
// with the encoder's priming, which FFmpeg's concat would repeat at every join, so pieces meant to
// be joined are made as .mkv. WebM holds only VP8/VP9/AV1 and Vorbis/Opus. VP9 needs a zero bit
// rate for a constant quality, and is slow unless told to use rows in parallel and a faster search.
constexpr std::array formats{
    VideoFormat{".mp4", "mp4", "libx264", "aac", "192k", 18, 51, "-pix_fmt yuv420p -movflags +faststart"},
    VideoFormat{".mkv", "matroska", "libx264", "pcm_s16le", nullptr, 18, 51, "-pix_fmt yuv420p"},
    VideoFormat{".webm", "webm", "libvpx-vp9", "libopus", "160k", 31, 63,
                "-pix_fmt yuv420p -b:v 0 -deadline good -cpu-used 4 -row-mt 1"},
};

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

const VideoFormat* videoFormatFor(std::string_view path) {
  for (const VideoFormat& format : formats) {
    if (endsWithIgnoringCase(path, format.extension)) return &format;
  }
  return nullptr;
}

}  // namespace glowmere::capture
