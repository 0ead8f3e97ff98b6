// Cube views drawn face by face (the shipped mesh shaders offer "VS_FACE") against the same views
// drawn through the geometry stage, all six faces at once (the same shader files without it).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scene_folder.h"
#include "core/frame_slots.h"
#include "core/globals.h"
#include "effects/effect_set.h"
#include "frame_test_support.h"
#include "gpu/device_globals.h"
#include "gpu/render_target.h"
#include "platform/gfx/readback.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

std::string shippedShader(const std::string& file) {
  std::ifstream in(sourcePath("shaders/" + file));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string withoutFaceShader(const std::string& file) {
  return std::regex_replace(shippedShader(file), std::regex("VS_FACE"), "VS_FACE_UNUSED");
}

struct Played {
  bool drewByFace = false;
  bool lightActive = false;
  Picture picture;
  uint32_t indices = 0;
  // Every face of every scene target and of the depth of each point-light and environment view.
  std::vector<std::vector<uint8_t>> cubeFaces;
};

Played play(const std::map<std::string, std::string>& files) {
  ScenePlayer scene("every_kind", files);
  Played played;
  EXPECT_TRUE(scene.started());
  if (!scene.started()) return played;
  played.drewByFace = effectSet->standardGeometry->faceVertexShader != nullptr;
  played.picture = scene.play(30, frameDelta);
  played.indices = frameIndexCount;
  played.lightActive = theWorld->pointLightViews.size() == 1 && theWorld->pointLightViews[0]->camera->active[renderSlot];
  for (const auto* views : {&theWorld->pointLightViews, &theWorld->environmentViews}) {
    for (const CubeRenderView* view : *views) {
      for (const RenderTarget* target : {view->sceneTargets[0], view->sceneTargets[1], view->sceneTargets[2],
                                         view->sceneTargets[3], view->depthTarget}) {
        for (uint32_t face = 0; face < 6; ++face) {
          std::vector<uint8_t> bytes;
          EXPECT_GE(gfx::readTexture(immediateContext, target->texture, 0, face, bytes), 0);
          played.cubeFaces.push_back(std::move(bytes));
        }
      }
    }
  }
  return played;
}

// A point light and a probe among boxes in front of, beside and behind them: each box reaches one
// to three faces of each cube. Drawn face by face, every face of every target holds exactly what
// the geometry stage wrote, the picture is the same, and the frame counts the same indices.
TEST(FrameCubeFaces, DrawingFaceByFaceFillsTheCubesAsTheGeometryStageDoes) {
  const Played byFace = play({});
  const Played allFaces = play({{"StandardGeometry.fx", withoutFaceShader("StandardGeometry.fx")},
                                {"EnvGeometry.fx", withoutFaceShader("EnvGeometry.fx")}});
  ASSERT_TRUE(byFace.drewByFace);
  ASSERT_FALSE(allFaces.drewByFace);
  ASSERT_TRUE(byFace.lightActive) << "the point light's cube is drawn in the frame compared";
  ASSERT_EQ(byFace.cubeFaces.size(), 60u) << "one point light and one probe, five targets of six faces";
  ASSERT_EQ(allFaces.cubeFaces.size(), byFace.cubeFaces.size());
  int facesWithSomething = 0;
  for (std::size_t i = 0; i < byFace.cubeFaces.size(); ++i) {
    EXPECT_TRUE(byFace.cubeFaces[i] == allFaces.cubeFaces[i]) << "target " << i / 6 << " face " << i % 6;
    const std::vector<uint8_t>& face = allFaces.cubeFaces[i];
    if (std::vector<uint8_t>(face.size(), face.empty() ? 0 : face.front()) != face) ++facesWithSomething;
  }
  EXPECT_GT(facesWithSomething, 12) << "the boxes show up in several faces of each cube";
  EXPECT_EQ(byFace.indices, allFaces.indices);
  EXPECT_EQ(largestDifference(byFace.picture, allFaces.picture), 0);
}

}  // namespace
}  // namespace glowmere::frametest
