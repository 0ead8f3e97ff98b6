// The optional entry points of the mesh and water shader files only save work: the frame drawn
// with the shipped files against the same files without one of them ("VS_FACE": cube views drawn
// face by face rather than all six faces at once through the geometry stage; "PS_POSITION": light
// views that write their positions alone rather than through the full pixel shader).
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
#include "gpu/render_target.h"
#include "platform/gfx/readback.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

// A shader file of the program with every mention of `entry` renamed, so that the file no longer
// offers it.
std::string shippedWithout(const std::string& file, const std::string& entry) {
  std::ifstream in(sourcePath("shaders/" + file));
  std::stringstream text;
  text << in.rdbuf();
  return std::regex_replace(text.str(), std::regex(entry), entry + "_UNUSED");
}

struct Played {
  bool drewByFace = false;
  bool wrotePositionsAlone = false;
  bool lightsActive = false;
  Picture picture;
  uint32_t indices = 0;
  // Every slice of every scene target and of the depth of each light and environment view.
  std::vector<std::vector<uint8_t>> viewTargets;
};

template <typename View>
void readTargets(const View& view, uint32_t slices, Played& played) {
  for (const RenderTarget* target : {view.sceneTargets[0], view.sceneTargets[1], view.sceneTargets[2],
                                     view.sceneTargets[3], view.depthTarget}) {
    for (uint32_t slice = 0; slice < slices; ++slice) {
      std::vector<uint8_t> bytes;
      EXPECT_GE(gfx::readTexture(playerRenderer().gpu.context, target->texture, 0, slice, bytes), 0);
      played.viewTargets.push_back(std::move(bytes));
    }
  }
}

Played play(const std::map<std::string, std::string>& files) {
  ScenePlayer scene("every_kind", files);
  Played played;
  EXPECT_TRUE(scene.started());
  if (!scene.started()) return played;
  played.drewByFace = playerRenderer().effects->standardGeometry->faceVertexShader != nullptr;
  played.wrotePositionsAlone = playerRenderer().effects->standardGeometry->positionPixelShader != nullptr;
  played.picture = scene.play(30, frameDelta);
  played.indices = playerRenderer().gpu.frameIndexCount;
  const World& world = *theWorld;
  played.lightsActive = world.pointLightViews.size() == 1 && world.pointLightViews[0]->camera->active[renderSlot] &&
                        world.spotViews.size() == 1 && world.spotViews[0]->camera->active[renderSlot];
  for (const CubeRenderView* view : world.pointLightViews) readTargets(*view, 6, played);
  for (const RenderView* view : world.spotViews) readTargets(*view, 1, played);
  for (const CubeRenderView* view : world.environmentViews) readTargets(*view, 6, played);
  return played;
}

// A point light, a spot light and a probe among boxes in front of, beside and behind them: each
// box reaches one to three faces of each cube.
TEST(FrameOptionalEntries, LeaveEveryViewTargetThePictureAndTheIndexCountAsTheyAre) {
  const Played shipped = play({});
  ASSERT_TRUE(shipped.drewByFace);
  ASSERT_TRUE(shipped.wrotePositionsAlone);
  ASSERT_TRUE(shipped.lightsActive) << "the light views are drawn in the frame compared";
  ASSERT_EQ(shipped.viewTargets.size(), 65u) << "five targets: six faces of two cubes, one of the spot light";
  int targetsWithSomething = 0;
  for (const std::vector<uint8_t>& target : shipped.viewTargets) {
    if (std::vector<uint8_t>(target.size(), target.empty() ? 0 : target.front()) != target) ++targetsWithSomething;
  }
  EXPECT_GT(targetsWithSomething, 12) << "the boxes show up in several faces and targets";

  struct Variant {
    const char* entry;
    std::vector<std::string> files;
  };
  for (const Variant& variant : {Variant{"VS_FACE", {"StandardGeometry.fx", "EnvGeometry.fx"}},
                                 Variant{"PS_POSITION", {"StandardGeometry.fx", "EnvGeometry.fx", "Water.fx"}}}) {
    SCOPED_TRACE(variant.entry);
    std::map<std::string, std::string> files;
    for (const std::string& file : variant.files) files[file] = shippedWithout(file, variant.entry);
    const Played without = play(files);
    EXPECT_EQ(without.drewByFace, std::string(variant.entry) != "VS_FACE");
    EXPECT_EQ(without.wrotePositionsAlone, std::string(variant.entry) != "PS_POSITION");
    ASSERT_EQ(without.viewTargets.size(), shipped.viewTargets.size());
    for (std::size_t i = 0; i < shipped.viewTargets.size(); ++i) {
      EXPECT_TRUE(shipped.viewTargets[i] == without.viewTargets[i]) << "view target slice " << i;
    }
    EXPECT_EQ(shipped.indices, without.indices);
    EXPECT_EQ(largestDifference(shipped.picture, without.picture), 0);
  }
}

}  // namespace
}  // namespace glowmere::frametest
