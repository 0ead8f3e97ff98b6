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
  const int filled = std::clamp(static_cast<int>(share * barWidth), 0, barWidth);
  std::fill(bar, bar + filled, '#');
  std::fill(bar + filled, bar + barWidth, ' ');
  bar[barWidth] = '\0';
  char elapsed[48], left[48];
  formatDuration(elapsed, sizeof elapsed, elapsedSeconds);
  const double rate = elapsedSeconds > 0.0 ? static_cast<double>(done) / elapsedSeconds : 0.0;
  if (done > 0) {
    formatDuration(left, sizeof left, elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done));
  } else {
    std::snprintf(left, sizeof left, "?");
  }
  const int length = std::snprintf(line, size, "%lld/%lld %3d%% [%s] %5.1f fps  elapsed %s  left %s", done, total,
                                   static_cast<int>(share * 100.0), bar, rate, elapsed, left);
  return std::min(static_cast<std::size_t>(std::max(length, 0)), size > 0 ? size - 1 : 0);
}

Progress::Progress(long long total)
    : total_(total), shown_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()), lastDrawn_(start_) {}

void Progress::frameDone() {
  ++done_;
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < redrawEvery && done_ < total_) return;
  lastDrawn_ = now;
  draw();
}

void Progress::finish() {
  if (!shown_) return;
  draw();
  std::fputc('\n', stderr);
}

void Progress::draw() {
  char line[160];
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  formatProgress(line, sizeof line, done_, total_, elapsed.count());
  // Back to the line's start, the line, and the rest of an older, longer line cleared.
  std::fprintf(stderr, "\r%s\033[K", line);
  std::fflush(stderr);
}

}  // namespace glowmere::capture
