#include "opus_priming.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace glowmere::capture {

namespace {

// The sound's delay: the 312 pre-skip sample frames at 48 kHz.
constexpr const char* preSkipSeconds = "0.0065";

// The standard output of `ffmpeg -version`; empty when it cannot be run.
std::string ffmpegVersionText() {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "ffmpeg", option[] = "-version";
  char* argv[] = {program, option, nullptr};
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, "ffmpeg", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(pipe[0]);
  return text;
}

}  // namespace

bool muxerMovesStreamsForOpus(std::string_view versionText) {
  const size_t at = versionText.find("libavformat");
  if (at == std::string_view::npos) return false;
  const std::string line(versionText.substr(at, versionText.find('\n', at) - at));
  int major = 0, minor = 0;
  if (std::sscanf(line.c_str(), "libavformat %d. %d", &major, &minor) != 2) return false;
  return major < 59 || (major == 59 && minor <= 30);
}

const char* opusSoundInputDelay(const VideoFormat& format) {
  const bool matroska = std::strcmp(format.muxer, "webm") == 0 || std::strcmp(format.muxer, "matroska") == 0;
  if (!matroska || std::strcmp(format.audioEncoder, "libopus") != 0) return nullptr;
  return muxerMovesStreamsForOpus(ffmpegVersionText()) ? preSkipSeconds : nullptr;
}

}  // namespace glowmere::capture
