#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/scene_folder.h"
#include "platform/math/vector.h"
#include "render/renderer.h"

namespace glowmere::frametest {

// A presented picture: 8-bit sRGB RGBA, rows from the top.
struct Picture {
  std::vector<uint8_t> rgba;
  uint32_t width = 0;
  uint32_t height = 0;

  // Mean of (r + g + b) / 3 over the square of half-edge `radius` pixels around (x, y), clipped to
  // the picture.
  double meanAround(double x, double y, int radius) const;
  // Mean of each of r, g and b over the same square.
  math::Vec3 colourAround(double x, double y, int radius) const;
  double mean() const;
  uint8_t maxChannel() const;
  // Writes the picture as <name>.png into the folder GLOWMERE_FRAME_PICTURES names, when it is
  // set, for looking at what a test saw.
  void keep(const std::string& name) const;
};

// The largest difference of one channel of one pixel between two pictures of the same size (a
// difference in size is a test failure).
int largestDifference(const Picture& a, const Picture& b);

// An uncompressed 2 x 2 TGA image of one colour (8-bit channels), as a file's contents.
std::string solidTga(uint8_t red, uint8_t green, uint8_t blue);

// Where a world point lands on the picture, from the main camera's render-slot matrices.
struct ScreenPoint {
  double x = 0.0, y = 0.0;
  bool inFront = false;
};

// The folder of the fixture scene of that name.
std::filesystem::path fixtureFolder(const std::string& fixture);

// The renderer the scene players draw with: one for the test program, used by one player at a time.
Renderer& playerRenderer();

// A fixture scene played headlessly in a working folder of its own. The player's start-up runs
// at the given size in the constructor; the destructor releases everything.
class ScenePlayer {
 public:
  ScenePlayer(const std::string& fixture, const std::map<std::string, std::string>& files, uint32_t width = 256,
              uint32_t height = 192);
  ~ScenePlayer();
  ScenePlayer(const ScenePlayer&) = delete;
  ScenePlayer& operator=(const ScenePlayer&) = delete;

  bool started() const { return started_; }
  // Computes `frames` update frames at `delta` seconds each and renders the last one.
  Picture play(int frames, float delta);
  ScreenPoint project(const math::Vec3& world) const;

 private:
  WorkingSceneFolder folder_;
  bool started_ = false;
};

}  // namespace glowmere::frametest
