/*
 * Encodes raw RGBA frames into a video by running the ffmpeg program as a child process, with the
 * frames written to its standard input through a pipe. `reserve` must come first: it makes the
 * ".part" file and records both names, and the partial name becomes ffmpeg's output. `start`
 * spawns the encoder, with the sound track and ffmpeg's messages in unnamed temporary files.
 * `writeFrame` sends frames, and `finish` closes the pipe, waits for ffmpeg and renames the
 * partial file. Every failure in `start` or `finish`, and the destructor, goes through `abandon`,
 * which ends the encoder and removes the partial file.
 */
#include "video_writer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "music_cut.h"
#include "stop_request.h"

// The capture's own environment, PATH included, is handed to ffmpeg by posix_spawnp.
extern char** environ;

namespace glowmere::capture {

namespace {

// The sound track's descriptor in the encoder.
constexpr int soundDescriptor = 3;

std::string reason(int error) { return std::strerror(error); }

// The last non-empty line ffmpeg wrote, which names what failed.
std::string lastLine(std::FILE* file) {
  // No messages file means there is no message to report.
  if (file == nullptr) return {};
  std::fflush(file);
  // ffmpeg wrote through a descriptor it shares with this stream, so the shared offset sits at the
  // end and must go back to the start before reading.
  std::rewind(file);
  std::string line, last;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    // A line longer than the buffer arrives in pieces and is joined until its newline: a 600-byte
    // line comes as 511 bytes, then the remaining 89 with the newline.
    line += buffer;
    if (line.empty() || line.back() != '\n') continue;
    line.pop_back();
    if (!line.empty()) last = line;
    line.clear();
  }
  // A last line without a trailing newline still counts.
  if (!line.empty()) last = line;
  return last;
}

// For example, 1920 by 1080 at 29.97 fps gives "-video_size 1920x1080 -framerate 29.97".
// `settings.format` must not be null, because it is dereferenced.
std::vector<std::string> encoderArguments(const VideoSettings& settings, const std::string& partial) {
  char size[32], fps[32], crf[16];
  std::snprintf(size, sizeof size, "%ux%u", settings.width, settings.height);
  std::snprintf(fps, sizeof fps, "%g", static_cast<double>(settings.fps));
  std::snprintf(crf, sizeof crf, "%d", settings.crf);
  const VideoFormat& format = *settings.format;
  std::vector<std::string> arguments{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f", "rawvideo", "-pix_fmt", "rgba", "-video_size", size,
                                     "-framerate", fps, "-i", "pipe:0"};
  if (settings.withSound) {
    const std::string rate = std::to_string(musicRate);
    // -itsoffset applies to the input that follows it, so it has to come before the sound's -i.
    if (settings.soundDelay != nullptr) arguments.insert(arguments.end(), {"-itsoffset", settings.soundDelay});
    // Input 0 is the video on standard input and input 1 is the 16-bit stereo sound on descriptor
    // 3; the -map pair keeps only those two streams.
    arguments.insert(arguments.end(), {"-f", "s16le", "-ar", rate, "-ac", "2", "-i",
                                       "pipe:" + std::to_string(soundDescriptor), "-map", "0:v", "-map", "1:a",
                                       "-c:a", format.audioEncoder});
    if (format.audioBitRate != nullptr) arguments.insert(arguments.end(), {"-b:a", format.audioBitRate});
  }
  arguments.insert(arguments.end(), {"-c:v", format.videoEncoder, "-crf", crf});
  // The extra video options are split on whitespace with no quoting, so no single option value can
  // contain a space.
  std::istringstream extra(format.videoOptions);
  for (std::string word; extra >> word;) arguments.push_back(word);
  // The muxer is named outright because a name ending in ".part" does not tell ffmpeg which
  // container to write.
  arguments.insert(arguments.end(), {"-f", format.muxer, partial});
  return arguments;
}

}  // namespace

bool VideoWriter::reserve(const std::string& path, std::string& error) {
  std::error_code status;
  // An error from the status check is ignored, and the path is then treated as not being a folder.
  if (std::filesystem::is_directory(path, status)) {
    error = "cannot write the video " + path + ": it is a folder";
    return false;
  }
  const std::string partial = path + ".part";
  // O_TRUNC empties a partial file left from an earlier run. The file is closed at once, and
  // ffmpeg's -y later overwrites it.
  const int file = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) {
    error = "cannot write the video " + partial + ": " + reason(errno);
    return false;
  }
  ::close(file);
  // The names are kept only on success, so a failed reserve leaves nothing for `abandon` to
  // remove.
  path_ = path;
  partial_ = partial;
  return true;
}

bool VideoWriter::start(const VideoSettings& settings, std::string& error) {
  if (!startEncoder(settings, error)) {
    // `abandon` closes whatever `startEncoder` opened, ends a spawned encoder and removes the
    // reserved file, so a failed start leaves no file behind.
    abandon();
    return false;
  }
  return true;
}

bool VideoWriter::startEncoder(const VideoSettings& settings, std::string& error) {
  messages_ = std::tmpfile();
  if (settings.withSound) sound_ = std::tmpfile();
  if (messages_ == nullptr || (settings.withSound && sound_ == nullptr)) {
    error = "cannot make a temporary file for ffmpeg: " + reason(errno);
    return false;
  }
  if (settings.withSound) {
    // The count is in 16-bit samples, not stereo frames.
    const size_t written = std::fwrite(settings.sound.data(), sizeof(int16_t), settings.sound.size(), sound_);
    // The child inherits this descriptor together with its offset, so the buffered data is flushed
    // and the offset put back to the start before ffmpeg reads it.
    if (written != settings.sound.size() || std::fflush(sound_) != 0 || std::fseek(sound_, 0, SEEK_SET) != 0) {
      error = "cannot write the sound track to a temporary file: " + reason(errno);
      return false;
    }
  }
  int pipe[2];
  // Both ends are close-on-exec; otherwise ffmpeg would hold a write end of its own input and
  // never see the end of the frames. The dup2 onto standard input yields a descriptor without that
  // flag.
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    error = "cannot make a pipe to ffmpeg: " + reason(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(messages_), STDERR_FILENO);
  if (sound_ != nullptr) posix_spawn_file_actions_adddup2(&actions, fileno(sound_), soundDescriptor);
  // A group of its own, so that Ctrl-C reaches only the capture, which then stops the encoder;
  // the signals the capture catches or ignores are back to their defaults in it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // An empty mask, so the child does not inherit signals the capture has blocked.
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 makes a new group whose id is the child's pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const std::vector<std::string> arguments = encoderArguments(settings, partial_);
  std::vector<char*> argv;
  // The pointers point into `arguments`, which has to live until the spawn has returned.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawnp looks up "ffmpeg" on the PATH and returns an error number rather than setting
  // errno.
  const int spawned = posix_spawnp(&encoder_, "ffmpeg", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe[0]);
  // The write end is kept even on failure, so `abandon` closes it.
  input_ = pipe[1];
  if (spawned != 0) {
    // -1 keeps `abandon` from sending a signal to a pid that was never spawned.
    encoder_ = -1;
    error = "cannot run ffmpeg (" + reason(spawned) + "); the video needs FFmpeg's ffmpeg program on the PATH";
    return false;
  }
  return true;
}

bool VideoWriter::writeFrame(std::span<const uint8_t> rgba, std::string& error) {
  const uint8_t* next = rgba.data();
  size_t left = rgba.size();
  while (left > 0) {
    // A pipe can take less than the whole frame in one write, so the loop carries on from where
    // the last write stopped.
    const ssize_t written = ::write(input_, next, left);
    if (written >= 0) {
      next += written;
      left -= static_cast<size_t>(written);
    } else if (errno == EINTR) {
      // An interrupted write is retried unless a stop was requested.
      if (stopSignal() != 0) {
        error = "interrupted";
        return false;
      }
    } else {
      // errno is saved before `waitForEncoder` can overwrite it.
      const int fault = errno;
      // A closed pipe: the encoder has ended, and its message says why.
      if (fault == EPIPE && !waitForEncoder(error)) return false;
      error = "cannot send a frame to ffmpeg: " + reason(fault);
      return false;
    }
  }
  return true;
}

bool VideoWriter::waitForEncoder(std::string& error) {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  int status = 0;
  pid_t ended;
  do {
    ended = ::waitpid(encoder_, &status, 0);
    // Stopped while the encoder finishes the file: abandon() ends it.
    if (ended < 0 && errno == EINTR && stopSignal() != 0) {
      error = "interrupted";
      return false;
    }
  } while (ended < 0 && errno == EINTR);
  // The child has been reaped or cannot be waited for, so `abandon` must not signal this pid.
  encoder_ = -1;
  if (ended < 0) {
    error = "cannot wait for ffmpeg: " + reason(errno);
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  const std::string message = lastLine(messages_);
  // For example: "ffmpeg failed with exit status 1: " followed by ffmpeg's last message line.
  error = WIFEXITED(status) ? "ffmpeg failed with exit status " + std::to_string(WEXITSTATUS(status))
                            : "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
  if (!message.empty()) error += ": " + message;
  return false;
}

bool VideoWriter::finish(std::string& error) {
  if (!waitForEncoder(error)) {
    abandon();
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(partial_, path_, renamed);
  if (renamed) {
    error = "cannot name the video " + path_ + ": " + renamed.message();
    abandon();
    return false;
  }
  // Cleared before `abandon` so that it closes the temporary files but does not remove the renamed
  // video.
  partial_.clear();
  abandon();
  return true;
}

// Every resource is reset after it is released, so a second call, such as the destructor's after
// `finish`, does nothing.
void VideoWriter::abandon() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  if (encoder_ > 0) {
    ::kill(encoder_, SIGTERM);
    while (::waitpid(encoder_, nullptr, 0) < 0 && errno == EINTR) {
    }
    encoder_ = -1;
  }
  if (!partial_.empty()) {
    std::error_code removed;
    // A failed removal is ignored; the name is cleared in any case.
    std::filesystem::remove(partial_, removed);
    partial_.clear();
  }
  for (std::FILE** file : {&messages_, &sound_}) {
    // Files from tmpfile have no name, so closing them is all that is needed to let them go.
    if (*file != nullptr) std::fclose(*file);
    *file = nullptr;
  }
}

}  // namespace glowmere::capture
