/*
 * Formats a one-line progress report and decides when Progress draws it. On a terminal it redraws
 * in place at most every 200 ms, and also when the last frame is done. Elsewhere it prints a
 * separate line every plainLineEvery. finishAt() then draws a final line, on a terminal always,
 * and elsewhere only when an earlier line exists and shows an older count.
 */
#include "progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace glowmere::capture {

namespace {

constexpr int barWidth = 20;
constexpr auto redrawEvery = std::chrono::milliseconds(200);

// "m:ss", or "h:mm:ss" from an hour on.
void formatDuration(char* text, std::size_t size, double seconds) {
  // The time is rounded to whole seconds, and negative time counts as zero. For example, 3725.4 s
  // gives 3725, shown as "1:02:05".
  const long long whole = static_cast<long long>(std::max(seconds, 0.0) + 0.5);
  if (whole >= 3600) {
    std::snprintf(text, size, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, size, "%lld:%02lld", whole / 60, whole % 60);
  }
}

}  // namespace

std::size_t formatProgress(char* line, std::size_t size, long long done, long long total, double elapsedSeconds) {
  const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  char bar[barWidth + 1];
  // For 120 of 300 frames the share is 0.4, so 8 of the 20 cells are filled. The clamp keeps a
  // count above the total inside the bar.
  const int filled = std::clamp(static_cast<int>(share * barWidth), 0, barWidth);
  std::fill(bar, bar + filled, '#');
  std::fill(bar + filled, bar + barWidth, ' ');
  bar[barWidth] = '\0';
  char elapsed[48], left[48];
  formatDuration(elapsed, sizeof elapsed, elapsedSeconds);
  const double rate = elapsedSeconds > 0.0 ? static_cast<double>(done) / elapsedSeconds : 0.0;
  if (done > 0) {
    // The remaining time is the average time per frame times the frames left. For example, 5 s for
    // 120 frames with 180 left gives 7.5 s, shown as "0:08".
    formatDuration(left, sizeof left, elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done));
  } else {
    std::snprintf(left, sizeof left, "?");
  }
  const int length = std::snprintf(line, size, "%lld/%lld %3d%% [%s] %5.1f fps  elapsed %s  left %s", done, total,
                                   static_cast<int>(share * 100.0), bar, rate, elapsed, left);
  // snprintf returns the length it would have written. This result is cut to what fits before the
  // terminator, and a negative error counts as 0.
  return std::min(static_cast<std::size_t>(std::max(length, 0)), size > 0 ? size - 1 : 0);
}

Progress::Progress(long long total) : Progress(total, stderr, isatty(STDERR_FILENO) == 1, Clock::now()) {}

Progress::Progress(long long total, std::FILE* stream, bool terminal, Clock::time_point start)
    : total_(total), stream_(stream), terminal_(terminal), start_(start), lastDrawn_(start) {}

void Progress::frameDoneAt(Clock::time_point now) {
  ++done_;
  // On a terminal the last frame is drawn at once, so the bar ends full.
  if (terminal_ ? now - lastDrawn_ < redrawEvery && done_ < total_ : now - lastDrawn_ < plainLineEvery) return;
  draw(now);
}

void Progress::finishAt(Clock::time_point now) {
  if (!terminal_ && (drawnDone_ < 0 || drawnDone_ == done_)) return;
  draw(now);
  if (terminal_) std::fputc('\n', stream_);
}

void Progress::draw(Clock::time_point now) {
  lastDrawn_ = now;
  drawnDone_ = done_;
  char line[160];
  const std::chrono::duration<double> elapsed = now - start_;
  formatProgress(line, sizeof line, done_, total_, elapsed.count());
  if (terminal_) {
    // Back to the line's start, the line, and the rest of an older, longer line cleared.
    std::fprintf(stream_, "\r%s\033[K", line);
  } else {
    std::fprintf(stream_, "glowmere-capture: %s\n", line);
  }
  std::fflush(stream_);
}

}  // namespace glowmere::capture
