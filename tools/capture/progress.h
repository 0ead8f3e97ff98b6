#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace glowmere::capture {

// One line: frames done of the total, a bar, frames per second, the elapsed and the remaining time,
// e.g. " 120/300  40% [########            ]  23.5 fps  elapsed 0:05  left 0:07". Written into
// `line` (cut to its size); returns its length.
std::size_t formatProgress(char* line, std::size_t size, long long done, long long total, double elapsedSeconds);

// The progress of a capture on standard error. On a terminal one line, redrawn in place at most a
// few times a second. Elsewhere (a log file, a pipe) the same line as plain text every
// `plainLineEvery`, and once more at the end when any was written, so that a long export's log tells
// how far it got and a short one's stays quiet.
class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto plainLineEvery = std::chrono::seconds(10);

  explicit Progress(long long total);
  // Onto `stream`, as onto a terminal or not; the clock starts at `start`.
  Progress(long long total, std::FILE* stream, bool terminal, Clock::time_point start);
  void frameDone() { frameDoneAt(Clock::now()); }
  void frameDoneAt(Clock::time_point now);
  // Draws the last state and ends the line.
  void finish() { finishAt(Clock::now()); }
  void finishAt(Clock::time_point now);

 private:
  void draw(Clock::time_point now);

  long long total_;
  long long done_ = 0;
  std::FILE* stream_;
  bool terminal_;
  long long drawnDone_ = -1;  // done_ when last drawn; -1 before the first line
  Clock::time_point start_;
  Clock::time_point lastDrawn_;
};

}  // namespace glowmere::capture
