/*
 * Supports the frame tests: a ScenePlayer copies a fixture into a working folder, resets the
 * engine state, sizes the one shared renderer and starts it headlessly, then plays update frames,
 * renders the last and reads the back buffer into a Picture. Pictures are measured by averages
 * over clipped squares, compared byte by byte and optionally saved as PNG. project turns world
 * points into picture pixels with the main camera's current render-slot matrices, so tests can
 * sample where something should show. As the renderer is shared, one player must be destroyed,
 * stopping the engine, before the next starts.
 */
#include "frame_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/engine_state.h"
#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "core/frame_slots.h"
#include "gpu/frame_readback.h"
#include "platform/math/matrix.h"
#include "render/render_frame.h"
#include "render/renderer_setup.h"
#include "world/world.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace glowmere::frametest {

namespace fs = std::filesystem;

// The square spans 2 * radius + 1 pixels a side around the truncated centre; radius 3 at (1, 1) is
// clipped to rows and columns 0 to 4, 25 pixels. Alpha is ignored.
double Picture::meanAround(double x, double y, int radius) const {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  double sum = 0.0;
  int count = 0;
  for (int py = std::max(0, cy - radius); py <= std::min(static_cast<int>(height) - 1, cy + radius); ++py) {
    for (int px = std::max(0, cx - radius); px <= std::min(static_cast<int>(width) - 1, cx + radius); ++px) {
      // Four bytes a pixel, rows of `width` pixels.
      const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + static_cast<size_t>(px)) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++count;
    }
  }
  // A square wholly outside the picture, or an empty picture, gives 0.
  return count > 0 ? sum / count : 0.0;
}

math::Vec3 Picture::colourAround(double x, double y, int radius) const {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  double sum[3] = {};
  int count = 0;
  for (int py = std::max(0, cy - radius); py <= std::min(static_cast<int>(height) - 1, cy + radius); ++py) {
    for (int px = std::max(0, cx - radius); px <= std::min(static_cast<int>(width) - 1, cx + radius); ++px) {
      const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + static_cast<size_t>(px)) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++count;
    }
  }
  // With no pixel in the square the colour is zero.
  if (count == 0) return {};
  return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
}

// A radius of the longer edge around the centre covers the whole picture: 256 x 192 takes every
// pixel from (128, 96).
double Picture::mean() const { return meanAround(width / 2.0, height / 2.0, static_cast<int>(std::max(width, height))); }

uint8_t Picture::maxChannel() const {
  uint8_t result = 0;
  for (size_t i = 0; i < rgba.size(); ++i) {
    // Every fourth byte, index % 4 == 3, is alpha and is skipped.
    if (i % 4 != 3) result = std::max(result, rgba[i]);
  }
  return result;
}

void Picture::keep(const std::string& name) const {
  const char* folder = std::getenv("GLOWMERE_FRAME_PICTURES");
  // Without the variable, or with nothing read back, nothing is written.
  if (folder == nullptr || rgba.empty()) return;
  const std::string path = (fs::path(folder) / (name + ".png")).string();
  stbi_write_png(path.c_str(), static_cast<int>(width), static_cast<int>(height), 4, rgba.data(),
                 static_cast<int>(width * 4));
}

std::string solidTga(uint8_t red, uint8_t green, uint8_t blue) {
  // Header: no image id, no colour map, type 2 (true colour), origin 0 0, 2 x 2, 24 bits a pixel.
  std::string file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
  // TGA stores pixels blue, green, red; four of them fill the 2 x 2 image, 30 bytes with the
  // 18-byte header.
  for (int pixel = 0; pixel < 4; ++pixel) {
    file += static_cast<char>(blue);
    file += static_cast<char>(green);
    file += static_cast<char>(red);
  }
  return file;
}

int largestDifference(const Picture& a, const Picture& b) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  int largest = 0;
  // Only the shorter length is compared, so a size mismatch still returns a number after the
  // failed EXPECT_EQ.
  for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
    // The bytes are promoted to int before subtracting, so 10 - 250 gives 240, not a wrapped
    // value.
    largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
  }
  return largest;
}

// A function-local static: made on first use and kept for the whole test program.
Renderer& playerRenderer() {
  static Renderer renderer;
  return renderer;
}

fs::path fixtureFolder(const std::string& fixture) { return sourcePath("tests/fixtures") / fixture; }

ScenePlayer::ScenePlayer(const std::string& fixture, const std::map<std::string, std::string>& files, uint32_t width,
                         uint32_t height)
    : folder_(fixtureFolder(fixture), files) {
  // The engine state is reset before start-up so nothing from an earlier player carries over; the
  // size is set before startHeadless builds the targets.
  resetEngineState();
  setRenderSize(playerRenderer(), width, height);
  StartupFailure failure;
  started_ = startHeadless(playerRenderer(), failure);
  // A nonfatal failure: the test goes on and must check started() itself.
  if (!started_) ADD_FAILURE() << "start-up failed in " << failure.step;
}

ScenePlayer::~ScenePlayer() {
  // Only a started engine is stopped.
  if (started_) stopHeadless(playerRenderer());
}

// Every frame is updated but only the last is rendered; with frames 0 a default SteppedFrames is
// rendered. An unstarted player returns an empty picture.
Picture ScenePlayer::play(int frames, float delta) {
  Picture picture;
  if (!started_) return picture;
  SteppedFrames last;
  for (int frame = 0; frame < frames; ++frame) last = advanceFrame(delta);
  renderFrame(playerRenderer(), last.delta, last.time);
  EXPECT_GE(readBackBuffer(playerRenderer().gpu, picture.rgba, picture.width, picture.height), 0);
  return picture;
}

ScreenPoint ScenePlayer::project(const math::Vec3& world) const {
  const ViewCamera& camera = *theWorld->mainView->camera;
  const int s = renderSlot;
  // Row vectors: the point is multiplied by view then projection of the slot renderSlot names.
  const math::Matrix viewProjection = math::matrixMultiply(camera.view[s], camera.projection[s]);
  const math::Vec4 clip = math::vec4Transform({world.x, world.y, world.z, 1.0f}, viewProjection);
  ScreenPoint point;
  // Points behind the eye have w <= 0; at w == 0 the point stays at (0, 0).
  point.inFront = clip.w > 0.0f;
  if (clip.w == 0.0f) return point;
  point.x = (clip.x / clip.w * 0.5 + 0.5) * playerRenderer().width;
  // Picture rows run from the top, so clip y is flipped: y / w = 1 lands on row 0, and x / w = 0
  // on width / 2.
  point.y = (0.5 - clip.y / clip.w * 0.5) * playerRenderer().height;
  return point;
}

}  // namespace glowmere::frametest
