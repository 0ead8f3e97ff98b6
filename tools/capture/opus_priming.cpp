/*
 * Decides whether a video's sound input needs an -itsoffset delay. That happens only for libopus
 * sound with a webm or matroska muxer, and then only when the libavformat version printed by
 * "ffmpeg -version" is 59.30 or older.
 */
#include "opus_priming.h"

#include <cstdio>
#include <cstring>

#include "run_program.h"

namespace glowmere::capture {

namespace {

// The sound's delay: the 312 pre-skip sample frames at 48 kHz.
constexpr const char* preSkipSeconds = "0.0065";

// What `ffmpeg -version` prints; empty when it cannot be run.
std::string ffmpegVersionText() {
  ProgramResult result;
  std::string error;
  // Any failure gives empty text, which names no version and so means no delay.
  if (!runProgram({"ffmpeg", "-version"}, result, error) || !result.exited || result.status != 0) return {};
  return result.output;
}

}  // namespace

bool muxerMovesStreamsForOpus(std::string_view versionText) {
  const size_t at = versionText.find("libavformat");
  if (at == std::string_view::npos) return false;
  // With no newline after the name, substr takes the rest of the text.
  const std::string line(versionText.substr(at, versionText.find('\n', at) - at));
  int major = 0, minor = 0;
  // The space before the second %d skips the padding in lines such as "libavformat 59. 27.100".
  if (std::sscanf(line.c_str(), "libavformat %d. %d", &major, &minor) != 2) return false;
  return major < 59 || (major == 59 && minor <= 30);
}

const char* opusSoundInputDelay(const VideoContainer& container) {
  const bool matroska = std::strcmp(container.muxer, "webm") == 0 || std::strcmp(container.muxer, "matroska") == 0;
  if (!matroska || std::strcmp(container.audioEncoder, "libopus") != 0) return nullptr;
  return muxerMovesStreamsForOpus(ffmpegVersionText()) ? preSkipSeconds : nullptr;
}

}  // namespace glowmere::capture
