// Frame-time harness: plays the scene of the working directory headlessly (the player's start-up
// on the software or hardware GL device, no window, no music), renders a number of frames at a
// fixed size and reports the median frame time and each pass group's share of the GPU time,
// measured with GL timestamp queries between the groups of renderFrame.
//
//   cd demo && ../build/<dir>/bench/glowmere_frame_bench [--frames N] [--size WxH] [--skip N] [--at S]
//
// The scene is first advanced to S seconds (default 0) by update frames alone. The first `skip`
// frames (default 3) are not counted: they compile the driver's shader variants.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "core/globals.h"
#include "render/render_frame.h"

namespace {

using namespace glowmere;

constexpr int maxMarks = 16;

struct FrameMarks {
  const char* names[maxMarks] = {};
  GLuint queries[maxMarks] = {};
  int count = 0;
};

FrameMarks marks;

void markPass(const char* group) {
  if (marks.count >= maxMarks) return;
  marks.names[marks.count] = group;
  glQueryCounter(marks.queries[marks.count], GL_TIMESTAMP);
  ++marks.count;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 30;
  int skip = 3;
  float at = 0.0f;
  uint32_t width = 1024, height = 768;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--skip") == 0) {
      skip = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--at") == 0) {
      at = static_cast<float>(std::atof(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--size") == 0) {
      if (std::sscanf(argv[i + 1], "%ux%u", &width, &height) != 2) return 2;
    } else {
      std::fprintf(stderr, "usage: glowmere_frame_bench [--frames N] [--size WxH] [--skip N] [--at S]\n");
      return 2;
    }
  }
  clientWidth = width;
  clientHeight = height;
  StartupFailure failure;
  if (!startHeadless(failure)) {
    std::fprintf(stderr, "start-up failed in %s\n", failure.step);
    return 1;
  }
  glGenQueries(maxMarks, marks.queries);
  framePassMark = &markPass;

  std::vector<double> frameTimes;
  std::vector<std::vector<double>> groupTimes;
  std::vector<std::string> groupNames;
  const float delta = 1.0f / 60.0f;
  while (updateTime < at) advanceFrame(delta);
  for (int frame = 0; frame < skip + frames; ++frame) {
    const SteppedFrames computed = advanceFrame(delta);
    marks.count = 0;
    const auto start = std::chrono::steady_clock::now();
    renderFrame(computed.delta, computed.time);
    glFinish();
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (frame < skip) continue;
    frameTimes.push_back(milliseconds);
    groupTimes.resize(static_cast<size_t>(std::max(marks.count - 1, 0)));
    groupNames.resize(groupTimes.size());
    GLuint64 previous = 0;
    for (int m = 0; m < marks.count; ++m) {
      GLuint64 stamp = 0;
      glGetQueryObjectui64v(marks.queries[m], GL_QUERY_RESULT, &stamp);
      if (m > 0) {
        groupNames[static_cast<size_t>(m - 1)] = marks.names[m];
        groupTimes[static_cast<size_t>(m - 1)].push_back(static_cast<double>(stamp - previous) / 1e6);
      }
      previous = stamp;
    }
  }
  framePassMark = nullptr;
  glDeleteQueries(maxMarks, marks.queries);
  stopHeadless();

  std::printf("%u x %u, %d frames: median frame %.2f ms (%.1f fps); polys of the last frame %u\n", width, height,
              frames, median(frameTimes), 1000.0 / std::max(median(frameTimes), 1e-6), frameIndexCount / 3);
  double total = 0.0;
  std::vector<double> medians;
  for (const auto& times : groupTimes) {
    medians.push_back(median(times));
    total += medians.back();
  }
  for (size_t g = 0; g < medians.size(); ++g) {
    std::printf("  %-16s %8.2f ms  %5.1f %%\n", groupNames[g].c_str(), medians[g],
                total > 0.0 ? 100.0 * medians[g] / total : 0.0);
  }
  return 0;
}
