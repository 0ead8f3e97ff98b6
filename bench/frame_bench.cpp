// Frame-time harness: plays the scene of the working directory headlessly (the player's start-up
// on the software or hardware GL device, no window, no music), renders a number of frames at a
// fixed size and reports the median frame time and each pass group's share of the GPU time,
// measured with GL timestamp queries between the frame's pass marks (the times of marks that share
// a name, such as one per light, are added up within a frame).
//
//   cd demo && ../build/<dir>/bench/glowmere_frame_bench [--frames N] [--size WxH] [--skip N] [--at S]
//                                                  [--marks timestamp|finish] [--floor N] [--cpu-only]
//
// `--cpu-only` runs on Mesa's no-op driver (GALLIUM_NOOP=1): the renderer does everything but
// rasterize, so the frame time is the processor's work a GPU user pays for every frame (the update
// frame, the renderer, the graphics layer and the driver's state handling), reported as "CPU cost
// per frame, no rasterizing". The pass groups' times mean nothing there and are left out.
//
// `--floor N` then records one more frame's passes and times N runs of its floor (frame_floor.h):
// the same passes into targets of the same formats and sizes, each only reading and writing them.
//
// `--marks finish` waits for the renderer at every mark and times each pass on its own (the
// frame then loses the overlap of its passes); the default puts GL timestamp queries between them.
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

#include "frame_floor.h"
#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "gpu/gpu_mesh.h"
#include "platform/gfx/gl_objects.h"
#include "render/render_frame.h"
#include "render/renderer.h"

namespace {

using namespace glowmere;

constexpr int maxMarks = 64;

struct FrameMarks {
  const char* names[maxMarks] = {};
  GLuint queries[maxMarks] = {};
  GLuint64 finishedAt[maxMarks] = {};
  int count = 0;
  // The software renderer stamps a timestamp query when it rasterizes the batch of draws that holds
  // it, so every pass into the same target shares one stamp. Finishing the work at each mark gives
  // each pass its own time, at the cost of the overlap between passes.
  bool finish = false;
};

FrameMarks marks;

GLuint64 nanosecondsNow() {
  return static_cast<GLuint64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void markPass(const char* group) {
  if (marks.count >= maxMarks) return;
  marks.names[marks.count] = group;
  if (marks.finish) {
    glFinish();
    marks.finishedAt[marks.count] = nanosecondsNow();
  } else {
    glQueryCounter(marks.queries[marks.count], GL_TIMESTAMP);
  }
  ++marks.count;
}

GLuint64 markTime(int m) {
  if (marks.finish) return marks.finishedAt[m];
  GLuint64 stamp = 0;
  glGetQueryObjectui64v(marks.queries[m], GL_QUERY_RESULT, &stamp);
  return stamp;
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
  int floorRuns = 0;
  float at = 0.0f;
  uint32_t width = 1024, height = 768;
  bool cpuOnly = false;
  for (int i = 1; i < argc; i += 2) {
    if (std::strcmp(argv[i], "--cpu-only") == 0) {
      cpuOnly = true;
      --i;  // a flag without a value
    } else if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return 2;
    } else if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--skip") == 0) {
      skip = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--at") == 0) {
      at = static_cast<float>(std::atof(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--floor") == 0) {
      floorRuns = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--marks") == 0) {
      marks.finish = std::strcmp(argv[i + 1], "finish") == 0;
    } else if (std::strcmp(argv[i], "--size") == 0) {
      if (std::sscanf(argv[i + 1], "%ux%u", &width, &height) != 2) return 2;
    } else {
      std::fprintf(stderr, "usage: glowmere_frame_bench [--frames N] [--size WxH] [--skip N] [--at S] [--marks timestamp|finish] [--floor N] [--cpu-only]\n");
      return 2;
    }
  }
  // The driver is chosen when the device is made: set before start-up.
  if (cpuOnly) setenv("GALLIUM_NOOP", "1", 1);
  Renderer renderer;
  setRenderSize(renderer, width, height);
  StartupFailure failure;
  if (!startHeadless(renderer, failure)) {
    std::fprintf(stderr, "start-up failed in %s\n", failure.step);
    return 1;
  }
  glGenQueries(maxMarks, marks.queries);
  renderer.framePassMark = &markPass;

  std::vector<double> frameTimes;
  std::vector<std::string> groupNames;  // in the order of first appearance
  std::vector<std::vector<double>> groupTimes;
  const float delta = 1.0f / 60.0f;
  while (updateTime < at) advanceFrame(delta);
  for (int frame = 0; frame < skip + frames; ++frame) {
    const SteppedFrames computed = advanceFrame(delta);
    marks.count = 0;
    const auto start = std::chrono::steady_clock::now();
    renderFrame(renderer, computed.delta, computed.time);
    glFinish();
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (frame < skip) continue;
    frameTimes.push_back(milliseconds);
    std::vector<double> frameGroups(groupNames.size(), 0.0);
    GLuint64 previous = 0;
    for (int m = 0; m < marks.count; ++m) {
      const GLuint64 stamp = markTime(m);
      if (m > 0) {
        const std::string name = marks.names[m];
        auto found = std::find(groupNames.begin(), groupNames.end(), name);
        if (found == groupNames.end()) {
          groupNames.push_back(name);
          groupTimes.resize(groupNames.size());
          frameGroups.push_back(0.0);
          found = groupNames.end() - 1;
        }
        frameGroups[static_cast<size_t>(found - groupNames.begin())] += static_cast<double>(stamp - previous) / 1e6;
      }
      previous = stamp;
    }
    for (size_t g = 0; g < frameGroups.size(); ++g) groupTimes[g].push_back(frameGroups[g]);
  }
  renderer.framePassMark = nullptr;
  glDeleteQueries(maxMarks, marks.queries);
  size_t floorPasses = 0;
  double floorTime = 0.0;
  if (floorRuns > 0) {
    const SteppedFrames computed = advanceFrame(delta);
    bench::startPassRecording(static_cast<const gfx::GlBuffer*>(renderer.frame.quadMesh->indexBuffer)->name);
    renderFrame(renderer, computed.delta, computed.time);
    glFinish();
    const std::vector<bench::FloorPass> passes = bench::stopPassRecording();
    floorPasses = passes.size();
    floorTime = bench::measureFloor(passes, floorRuns);
  }
  stopHeadless(renderer);

  if (cpuOnly) {
    std::vector<double> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    std::printf("CPU cost per frame, no rasterizing (GALLIUM_NOOP=1): %u x %u, %d frames: median %.3f ms, "
                "quartiles %.3f / %.3f ms; polys of the last frame %u\n",
                width, height, frames, median(frameTimes), sorted.empty() ? 0.0 : sorted[sorted.size() / 4],
                sorted.empty() ? 0.0 : sorted[sorted.size() * 3 / 4], renderer.gpu.frameIndexCount / 3);
    return 0;
  }
  std::printf("%u x %u, %d frames: median frame %.2f ms (%.1f fps); polys of the last frame %u\n", width, height,
              frames, median(frameTimes), 1000.0 / std::max(median(frameTimes), 1e-6),
              renderer.gpu.frameIndexCount / 3);
  double total = 0.0;
  std::vector<double> medians;
  for (const auto& times : groupTimes) {
    medians.push_back(median(times));
    total += medians.back();
  }
  for (size_t g = 0; g < medians.size(); ++g) {
    std::printf("  %-32s %8.2f ms  %5.1f %%\n", groupNames[g].c_str(), medians[g],
                total > 0.0 ? 100.0 * medians[g] / total : 0.0);
  }
  if (floorRuns > 0) {
    if (floorTime < 0.0) {
      std::printf("floor: a target format of the frame cannot be drawn into by the floor's passes\n");
      return 1;
    }
    std::printf("floor: %zu passes, median %.2f ms; the frame is %.2f times its floor\n", floorPasses, floorTime,
                median(frameTimes) / std::max(floorTime, 1e-6));
  }
  return 0;
}
