// Node kinds built from their spec files into a set-up World on a headless device: their meshes,
// textures, views and cameras. What the files say is read without a device (unit SpecKinds).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../support/math_test_support.h"
#include "../support/scene_folder.h"
#include "../support/temp_folder.h"
#include "asset_files.h"
#include "core/frame_slots.h"
#include "description/kinds/spec_kinds.h"
#include "effects/effect_set.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "platform/gfx/views.h"
#include "headless_device.h"
#include "kind_building.h"
#include "scene/scene_setup.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {
namespace {

// A set-up World (empty scene) in a working folder with the program's shader files, and the
// effects the geometry kinds draw with, made once.
class KindBuilds : public ::testing::Test {
 protected:
  // Runs once for the suite. The folder and one EffectSet made at 1024 x 768 are shared by every
  // test, and target() and build() pass them on.
  static void SetUpTestSuite() {
    folder_.emplace();
    effects_ = new EffectSet;
    int32_t result = 0;
    effects_->create(headlessDraw(), 1024, 768, result);
    ASSERT_GE(result, 0);
  }
  // Undoes SetUpTestSuite in reverse order, releasing the EffectSet before deleting it.
  static void TearDownTestSuite() {
    effects_->release();
    delete effects_;
    folder_.reset();
  }
  // Each test starts from an empty root scene with the triangle mesh on disk, and setupScene makes
  // a fresh theWorld from it.
  void SetUp() override {
    folder_->write("scene/root.txt", "");
    folder_->write("meshes/tri.obj", triangleObj);
    ASSERT_GE(setupScene(target()), 0);
  }
  // Destroys whichever World theWorld names at the end, so tests that rebuild leave the latest
  // World for this step.
  void TearDown() override { destroyWorld(theWorld); }
  // Returns the name so that the call can stand where a spec path is wanted.
  static std::string write(const std::string& name, const std::string& text) {
    folder_->write(name, text);
    return name;
  }
  static NodeKind build(const SpecKind& kind, const std::string& path) { return buildFromFile(kind, path, effects_); }
  // Uses the same render size that the effects were made for.
  static SceneTarget target() { return {testDevice(), effects_, 1024, 768}; }

  static std::optional<WorkingSceneFolder> folder_;
  static EffectSet* effects_;
};

std::optional<WorkingSceneFolder> KindBuilds::folder_;
EffectSet* KindBuilds::effects_ = nullptr;

TEST_F(KindBuilds, MeshNodeHasItsMeshAndTextures) {
  const NodeKind kind = build(meshSpecKind, write("mesh.txt", "mesh meshes/tri.obj\ntex textures/none.png\n"));
  auto* mesh = static_cast<MeshNodeData*>(kind.data);
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->mesh, nullptr);
  EXPECT_EQ(mesh->mesh->indexCount, 3);
  // The kind's bounds are the very bounds object of the imported mesh.
  EXPECT_EQ(kind.localBounds, mesh->mesh->bounds);
  // Mesh nodes draw with the effect set's standardGeometry effect.
  EXPECT_EQ(mesh->effect, effects_->standardGeometry);
  ASSERT_NE(mesh->tex, nullptr);
  EXPECT_EQ(mesh->tex->shaderView, nullptr) << "a missing image is an empty texture";
  // The node data is freed through the kind's own release.
  kind.free(mesh);
  // Without a mesh that imports, the node keeps no kind.
  EXPECT_EQ(build(meshSpecKind, write("bare.txt", "mesh meshes/none.obj\n")).data, nullptr);
}

// A mesh or an image named by a path that leaves the scene folder is read, and named once on
// standard error however many lines name it.
TEST_F(KindBuilds, FilesFromOutsideTheSceneFolderAreReadAndNamedOnce) {
  TempFolder outside;
  const std::string mesh = outside.write("tri.obj", triangleObj);
  // A 1 x 1 pixel, 24-bit BMP image.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1,   0,   24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,   0,   255, 0, 0, 0};
  // Built with an explicit size, since the bytes contain zeros that would end a plain C-string
  // copy early.
  const std::string image = outside.write("albedo.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  // The message names the resolved path, so the expected text is built from the canonical folder.
  const std::string where = std::filesystem::canonical(outside.root()).string();
  testing::internal::CaptureStderr();
  // Both tex and atttex name the same image, yet the expected output names that image only once.
  const NodeKind kind = build(meshSpecKind, write("mesh.txt", "mesh " + mesh + "\ntex " + image + "\natttex " + image + "\n"));
  auto* data = static_cast<MeshNodeData*>(kind.data);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reading " + mesh + " from outside the scene folder: " + where + "/tri.obj\n" + "reading " + image +
                " from outside the scene folder: " + where + "/albedo.bmp\n");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->tex, nullptr);
  EXPECT_NE(data->tex->shaderView, nullptr) << "the image is read all the same";
  kind.free(data);
}

TEST_F(KindBuilds, MissingSpecFileGivesNoKind) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(build(meshSpecKind, "missing.txt").data, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no such file"), std::string::npos);
  // The counter keeps its post-setup value of 1, so a spec that cannot be read takes no view id.
  EXPECT_EQ(theWorld->nextViewId, 1);
}

TEST_F(KindBuilds, EnvProbeMakesACubeViewWithDefaults) {
  // Only the mesh is given here, so the face size, planes and projection checked below are all
  // defaults.
  const NodeKind kind = build(envProbeSpecKind, write("env.txt", "mesh meshes/tri.obj\nvar isActive\ns 5 J\n"));
  auto* probe = static_cast<EnvProbeData*>(kind.data);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(kind.excludedViewId, probe->viewId) << "a probe is not drawn into its own cube";
  EXPECT_EQ(probe->viewId, 1);
  // The probe took id 1, the first after the main view's 0, and the counter moved on by one.
  EXPECT_EQ(theWorld->nextViewId, 2);
  ASSERT_EQ(theWorld->environmentViews.size(), 1u);
  EXPECT_EQ(probe->cameraData, theWorld->environmentViews[0]->camera);
  EXPECT_EQ(probe->cameraData->faceSize, 256u);
  EXPECT_EQ(probe->cameraData->nearPlane, 1.0f);
  EXPECT_EQ(probe->cameraData->farPlane, 100.0f);
  // A 90 degree field of view at aspect 1 (one cube face) from near 1 to far 100. Both frame slots
  // hold the same matrix.
  math::expectNear(probe->cameraData->projection[0], math::matrixPerspectiveFovLH(1.5707964f, 1.0f, 1.0f, 100.0f));
  math::expectNear(probe->cameraData->projection[1], probe->cameraData->projection[0]);
  EXPECT_EQ(probe->activity.durations.size(), 1u);
  EXPECT_EQ(probe->meshColor.value[0].a, 1.0f);
  kind.free(probe);

  // A probe without a mesh gets no view.
  EXPECT_EQ(build(envProbeSpecKind, write("bare.txt", "dim 64\n")).data, nullptr);
  // The failed probe adds no view and uses up no id.
  EXPECT_EQ(theWorld->environmentViews.size(), 1u);
  EXPECT_EQ(theWorld->nextViewId, 2);
}

TEST_F(KindBuilds, LightSpecs) {
  // The key after var color turns the colour red. The angle track keeps 0.7853982 (45 degrees),
  // while the camera's field of view reads 0.25.
  const NodeKind spotKind = build(spotLightSpecKind, write("spot.txt", "s J 0 0.25\nw 64\nh -2\nnear 2\nvar color\ns J 0 1 0 0 1\n"));
  auto* spot = static_cast<SpotLightData*>(spotKind.data);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->angle.value[0], 0.7853982f);
  EXPECT_EQ(spot->color.value[0].r, 1.0f);
  EXPECT_EQ(spot->color.value[0].g, 0.0f);
  ASSERT_EQ(theWorld->spotViews.size(), 1u);
  const RenderView& spotView = *theWorld->spotViews[0];
  EXPECT_EQ(spotView.viewId, 1);
  // A spot light's view carries blur targets.
  EXPECT_TRUE(spotView.hasBlurTargets);
  EXPECT_EQ(spotView.camera->width, 64u);
  EXPECT_EQ(spotView.camera->height, 256u) << "a negative height falls back to 256";
  EXPECT_EQ(spotView.camera->nearPlane, 2.0f);
  EXPECT_EQ(spotView.camera->fieldOfView, 0.25f);

  // The dim line sets the cube face size to 32.
  const NodeKind pointKind = build(pointLightSpecKind, write("point.txt", "var angle\ns J 0 0 1 0 1\ndim 32\n"));
  auto* point = static_cast<PointLightData*>(pointKind.data);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->color.value[0].g, 1.0f) << "angle is no point-light variable: color stays selected";
  EXPECT_EQ(point->cameraData->faceSize, 32u);
  // Ids run across kinds in build order: the spot view took 1 and this point view took 2.
  EXPECT_EQ(theWorld->pointLightViews[0]->viewId, 2);
  EXPECT_EQ(theWorld->nextViewId, 3);

  // var nothing names no variable, and the field of view stays at 1.5707964 (90 degrees) despite
  // the key line.
  const NodeKind eyeKind = build(eyeSpecKind, write("eye.txt", "var nothing\ns J 0 0.5\n"));
  auto* eye = static_cast<EyeData*>(eyeKind.data);
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->fieldOfView.value[0], 1.5707964f);
  // An eye makes no view of its own; it takes the main view's camera.
  EXPECT_EQ(eye->cameraData, theWorld->mainView->camera);
  spotKind.free(spot);
  pointKind.free(point);
  eyeKind.free(eye);
}

TEST_F(KindBuilds, WaterQuadAndHalfSizeMirrorView) {
  // Built at 1023 x 767 to show that halving for the mirror rounds up: 511.5 becomes 512 and 383.5
  // becomes 384.
  const NodeKind kind = buildFromFile(waterSpecKind, write("water.txt", "w -3\nh 10\nwaterSpeed 0\n"), effects_, 1023, 767);
  auto* water = static_cast<WaterData*>(kind.data);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(kind.sortByDistance, 0) << "the water is drawn last";
  ASSERT_NE(water->mesh, nullptr);
  // Corner 1 sits at half the size: the fallback width of 15 gives 7.5 on x, and h 10 gives 5 on
  // z.
  EXPECT_FLOAT_EQ(water->mesh->bounds->corners[1].x, 7.5f) << "a negative width falls back to 15";
  EXPECT_FLOAT_EQ(water->mesh->bounds->corners[1].z, 5.0f);
  EXPECT_EQ(water->waterSpeed, 0.0f);
  const RenderView& mirror = *theWorld->waterViews.at(0);
  EXPECT_EQ(mirror.camera->width, 512u);
  EXPECT_EQ(mirror.camera->height, 384u);
  EXPECT_TRUE(mirror.mirrored);
  // The mirror camera takes the main view's camera as its source.
  EXPECT_EQ(mirror.camera->mirrorSource, theWorld->mainView->camera);
  EXPECT_EQ(water->viewId, mirror.viewId);
  // The water is left out of its own mirror view.
  EXPECT_EQ(kind.excludedViewId, mirror.viewId);
  kind.free(water);
}

// The first node's mesh kind of the World.
const MeshNodeData& meshOfFirstChild(const World& world) {
  // Casts the first child's kindData to mesh data unchecked, so the first child must be a mesh
  // node.
  return *static_cast<const MeshNodeData*>(world.root->children[0]->kindData);
}

// A rebuild takes over the image and mesh files that have not changed since the World it replaces
// was built, and reads again only those that have: a file rewritten with the same words is read
// again too, since only its stamp tells.
TEST_F(KindBuilds, ARebuildKeepsTheFilesThatDidNotChange) {
  // SetUp's empty World is replaced by one built from a scene with two children.
  destroyWorld(theWorld);
  SceneFolder& folder = *folder_;
  folder.write("scene/root.txt", "child scene/a.txt\nchild scene/b.txt\n");
  folder.write("scene/a.txt", "SPEC NODE scene/a_spec.txt\n");
  folder.write("scene/b.txt", "SPEC NODE scene/b_spec.txt\n");
  folder.write("scene/a_spec.txt", "mesh meshes/a.obj\ntex textures/a.bmp\n");
  folder.write("scene/b_spec.txt", "mesh meshes/b.obj\ntex textures/b.bmp\n");
  folder.write("meshes/a.obj", triangleObj);
  folder.write("meshes/b.obj", triangleObj);
  folder.write("textures/a.bmp", bmp(4));
  folder.write("textures/b.bmp", bmp(4));
  ASSERT_GE(setupScene(target()), 0);
  World* first = theWorld;
  const MeshNodeData& a1 = meshOfFirstChild(*first);
  const MeshNodeData& b1 = *static_cast<const MeshNodeData*>(first->root->children[1]->kindData);

  // b's image and mesh change (an editor's save gives them a new time of last change).
  const auto later = std::filesystem::last_write_time(folder.root() / "textures/b.bmp") + std::chrono::seconds(2);
  // The stamps are moved two seconds ahead explicitly, so the change shows even when the rewrite
  // lands within the same stamp as the first write.
  folder.write("textures/b.bmp", bmp(8));
  std::filesystem::last_write_time(folder.root() / "textures/b.bmp", later);
  // The mesh gets the same words as before; only the new stamp marks it as changed.
  folder.write("meshes/b.obj", triangleObj);
  std::filesystem::last_write_time(folder.root() / "meshes/b.obj", later);

  // Builds the next World, taking over first's unchanged files.
  ASSERT_GE(setupSceneAfter(target(), first), 0);
  World* second = theWorld;
  ASSERT_NE(second, first);
  const MeshNodeData& a2 = meshOfFirstChild(*second);
  const MeshNodeData& b2 = *static_cast<const MeshNodeData*>(second->root->children[1]->kindData);
  EXPECT_EQ(a2.tex->shaderView, a1.tex->shaderView) << "a's image is taken over";
  EXPECT_EQ(a2.mesh->vertexBuffer, a1.mesh->vertexBuffer) << "a's mesh is taken over";
  EXPECT_NE(b2.tex->shaderView, b1.tex->shaderView) << "b's changed image is read again";
  EXPECT_NE(b2.mesh->vertexBuffer, b1.mesh->vertexBuffer) << "b's changed mesh is read again";
  // Held past first's destruction to check that the shared image survives it.
  const gfx::ShaderResourceView* kept = a2.tex->shaderView;
  destroyWorld(first);
  EXPECT_EQ(kept->referenceCount(), 2u) << "the new World's node and its own record hold the image";
  // A further rebuild from second, with nothing changed, still hands the same image on. TearDown
  // then destroys this third World.
  ASSERT_GE(setupSceneAfter(target(), second), 0);
  destroyWorld(second);
  EXPECT_EQ(meshOfFirstChild(*theWorld).tex->shaderView, kept) << "kept across rebuilds";
}

// Two spot lights of 64 x 64 and a point light; the rebuild asks for one light of 64 x 64, one of
// 32 x 32 and no point light.
TEST_F(KindBuilds, ARebuildTakesTheViewsItAsksForAgainAndDropsTheRest) {
  // These calls overwrite the empty root that SetUp wrote.
  write("scene/root.txt", "child scene/a.txt\nchild scene/b.txt\nchild scene/p.txt\n");
  write("scene/a.txt", "SPEC LIGHT scene/a_spec.txt\n");
  write("scene/b.txt", "SPEC LIGHT scene/b_spec.txt\n");
  write("scene/p.txt", "SPEC POINTLIGHT scene/p_spec.txt\n");
  write("scene/a_spec.txt", "w 64\nh 64\n");
  write("scene/b_spec.txt", "w 64\nh 64\n");
  write("scene/p_spec.txt", "dim 16\n");
  ASSERT_GE(setupScene(target()), 0);
  World* first = theWorld;
  ASSERT_EQ(first->spotViews.size(), 2u);
  ASSERT_EQ(first->pointLightViews.size(), 1u);
  // Remembered so the test can compare which targets and cameras the rebuild reuses.
  const RenderTarget* mainTarget = first->mainView->sceneTargets[0];
  const RenderTarget* lightTargets[2] = {first->spotViews[0]->sceneTargets[0], first->spotViews[1]->sceneTargets[0]};
  const ViewCamera* oldCamera = first->spotViews[0]->camera;

  // The new order is b then a, with b shrunk to 32 and the point light left out.
  write("scene/root.txt", "child scene/b.txt\nchild scene/a.txt\n");
  write("scene/b_spec.txt", "w 32\nh 32\n");
  ASSERT_GE(setupSceneAfter(target(), first), 0);
  World* second = theWorld;
  // The views moved to second, so destroying first next frees none of them.
  EXPECT_EQ(first->mainView, nullptr) << "the old World gave its views up";
  EXPECT_TRUE(first->spotViews.empty());
  destroyWorld(first);

  // The main view's targets are reused.
  EXPECT_EQ(second->mainView->sceneTargets[0], mainTarget);
  ASSERT_EQ(second->spotViews.size(), 2u);
  // Views follow the new scene's order: index 0 is b, resized, and index 1 is a.
  const RenderView& resized = *second->spotViews[0];
  const RenderView& kept = *second->spotViews[1];
  EXPECT_EQ(resized.camera->width, 32u);
  // A resized view gets new targets, taken from neither of the old views.
  EXPECT_NE(resized.sceneTargets[0], lightTargets[0]);
  EXPECT_NE(resized.sceneTargets[0], lightTargets[1]);
  // a may receive either old 64 x 64 view's targets; the test does not fix which.
  EXPECT_TRUE(kept.sceneTargets[0] == lightTargets[0] || kept.sceneTargets[0] == lightTargets[1]);
  EXPECT_EQ(kept.camera->width, 64u);
  EXPECT_EQ(kept.camera->targetRefs[0], kept.sceneTargets[0]) << "a fresh camera sees the view's own targets";
  // A reused view still gets a new camera and empty draw lists.
  EXPECT_NE(kept.camera, oldCamera);
  EXPECT_EQ(kept.drawList[0], nullptr);
  EXPECT_EQ(kept.drawList[1], nullptr);
  // The point view that nobody asked for is dropped.
  EXPECT_TRUE(second->pointLightViews.empty());
  // Ids in the order the new World asked for them, after the main view's 0.
  EXPECT_EQ(second->mainView->viewId, 0);
  EXPECT_EQ(resized.viewId, 1);
  EXPECT_EQ(kept.viewId, 2);
  EXPECT_EQ(second->nextViewId, 3);
}

}  // namespace
}  // namespace glowmere
