#pragma once

#include <chrono>
#include <cstddef>

namespace glowmere::capture {

// One line: frames done of the total, a bar, frames per second, the elapsed and the remaining time,
// e.g. " 120/300  40% [########            ]  23.5 fps  elapsed 0:05  left 0:07". Written into
// `line` (cut to its size); returns its length.
std::size_t formatProgress(char* line, std::size_t size, long long done, long long total, double elapsedSeconds);

// The progress of a capture on standard error, redrawn in place at most a few times a second, and
// only when standard error is a terminal: nothing at all otherwise.
class Progress {
 public:
  explicit Progress(long long total);
  void frameDone();
  // Draws the last state and ends the line.
  void finish();

 private:
  void draw();

  long long total_;
  long long done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace glowmere::capture
