/*
 * Tests the readers that turn a text spec into a node's data: mesh, environment probe, spot and
 * point light, eye and water. Each test runs in a fresh temporary folder that is the working
 * directory, holding an empty scene root and a one-triangle OBJ, with the world already set up by
 * `setupScene`. Readers that need a render view add it to one of `theWorld`'s view lists and take
 * its id from `nextViewId`, so the tests check the returned data and the world's lists together.
 * The test allocates each data object and releases it with the matching free function.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/math_test_support.h"
#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "core/frame_slots.h"
#include "core/globals.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "headless_device.h"
#include "scene/scene_setup.h"
#include "scene/spec/spec_readers.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"

namespace glowmere {
namespace {

// Three vertices, one normal, one texture coordinate and one face, so a loaded mesh has an index
// count of 3.
const char* triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2/1/1 3/1/1\n";

// A set-up World (empty scene) in a fresh working folder.
class SpecReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder becomes the working directory before `setupScene`, so the relative paths
    // `scene/root.txt` and `meshes/tri.obj` resolve inside it.
    inFolder_.emplace(folder_.root());
    folder_.write("scene/root.txt", "");
    folder_.write("meshes/tri.obj", triangleObj);
    // A fatal failure in SetUp skips the test body, so no test runs without a world.
    ASSERT_GE(setupScene(), 0);
  }
  void TearDown() override {
    // The world is destroyed while the temporary folder is still the working directory;
    // `destroyWorld` also sets `theWorld` back to null.
    destroyWorld(theWorld);
    inFolder_.reset();
  }
  std::string write(const std::string& name, const std::string& text) { return folder_.write(name, text); }

  // Declared before `inFolder_`, so it is destroyed after it: the old working directory is
  // restored before the folder is removed.
  TempFolder folder_;
  std::optional<InFolder> inFolder_;
};

TEST_F(SpecReaders, MeshSpecFeedsTheSelectedVariable) {
  MeshNodeData* mesh = new MeshNodeData;
  ASSERT_TRUE(readMeshSpec(write("mesh.txt",
                                 "mesh meshes/tri.obj\n"
                                 "tex textures/none.png\n"
                                 "s J 0 0.5 1 1 2\n"
                                 "var isActive\n"
                                 "s J 0 0.25 1 1 2\n"
                                 "var meshColor\n"
                                 "s J 0 1 0 0 1\n"
                                 "soundColor false\n"),
                           mesh));
  ASSERT_NE(mesh->mesh, nullptr);
  EXPECT_EQ(mesh->mesh->indexCount, 3);
  ASSERT_NE(mesh->tex, nullptr);
  // The named image does not exist, yet a texture object is still made; it has no shader view.
  EXPECT_EQ(mesh->tex->shaderView, nullptr) << "a missing image is an empty texture";
  ASSERT_EQ(mesh->material.keys.size(), 2u) << "isActive is no NODE variable";
  EXPECT_EQ(mesh->material.values[1].r, 0.25f);
  EXPECT_EQ(mesh->meshColor.value[0].r, 1.0f);
  // The default is true, as the missing-file test shows; the spec line turns it off.
  EXPECT_FALSE(mesh->soundColor);
  freeMeshNode(mesh);
}

// A mesh or an image named by a path that leaves the scene folder is read, and named once on
// standard error however many lines name it.
TEST_F(SpecReaders, FilesFromOutsideTheSceneFolderAreReadAndNamedOnce) {
  // This folder is not the working directory, so its absolute paths lie outside the scene folder.
  TempFolder outside;
  const std::string mesh = outside.write("tri.obj", triangleObj);
  // A 1 x 1 pixel, 24-bit BMP image.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1,   0,   24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,   0,   255, 0, 0, 0};
  const std::string image = outside.write("albedo.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  // The message prints the resolved location, and the temporary directory may itself be reached
  // through a link, so the expected text uses the canonical path.
  const std::string where = std::filesystem::canonical(outside.root()).string();
  auto* data = new MeshNodeData;
  testing::internal::CaptureStderr();
  // The image is named twice, by `tex` and `atttex`, yet the expected output holds one line for
  // it.
  ASSERT_TRUE(readMeshSpec(write("mesh.txt", "mesh " + mesh + "\ntex " + image + "\natttex " + image + "\n"), data));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reading " + mesh + " from outside the scene folder: " + where + "/tri.obj\n" + "reading " + image +
                " from outside the scene folder: " + where + "/albedo.bmp\n");
  ASSERT_NE(data->mesh, nullptr);
  ASSERT_NE(data->tex, nullptr);
  EXPECT_NE(data->tex->shaderView, nullptr) << "the image is read all the same";
  freeMeshNode(data);
}

TEST_F(SpecReaders, MissingSpecFileIsReported) {
  auto* mesh = new MeshNodeData;
  testing::internal::CaptureStderr();
  // A missing spec returns false and leaves the data at its defaults: no mesh, and `soundColor`
  // true.
  EXPECT_FALSE(readMeshSpec("missing.txt", mesh));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no such file"), std::string::npos);
  EXPECT_EQ(mesh->mesh, nullptr);
  EXPECT_TRUE(mesh->soundColor);
  freeMeshNode(mesh);
  // A null target is refused even when the file exists.
  EXPECT_FALSE(readMeshSpec(write("x.txt", ""), nullptr));
}

TEST_F(SpecReaders, EnvProbeMakesACubeViewWithDefaults) {
  auto* probe = new EnvProbeData;
  ASSERT_TRUE(readEnvSpec(write("env.txt", "mesh meshes/tri.obj\nvar isActive\ns 5 J\n"), probe));
  // The main view holds id 0, so the first view a reader creates gets 1 and moves `nextViewId` to
  // 2.
  EXPECT_EQ(probe->viewId, 1);
  EXPECT_EQ(theWorld->nextViewId, 2);
  ASSERT_EQ(theWorld->environmentViews.size(), 1u);
  EXPECT_EQ(probe->cameraData, theWorld->environmentViews[0]->camera);
  // With no `dim` line the cube faces default to 256, and the near and far planes to 1 and 100.
  EXPECT_EQ(probe->cameraData->faceSize, 256u);
  EXPECT_EQ(probe->cameraData->nearPlane, 1.0f);
  EXPECT_EQ(probe->cameraData->farPlane, 100.0f);
  // A cube face looks through a square quarter turn: a field of view of pi/2 with aspect 1.
  math::expectNear(probe->cameraData->projection[0], math::matrixPerspectiveFovLH(1.5707964f, 1.0f, 1.0f, 100.0f));
  // Both frame slots hold the same projection.
  math::expectNear(probe->cameraData->projection[1], probe->cameraData->projection[0]);
  EXPECT_EQ(probe->activity.durations.size(), 1u);
  EXPECT_EQ(probe->meshColor.value[0].a, 1.0f);
  freeEnvProbe(probe);

  // A probe without a mesh gets no view.
  auto* bare = new EnvProbeData;
  // Without a `mesh` line the reader fails and creates no view, so the list stays at one entry and
  // `nextViewId` stays at 2.
  EXPECT_FALSE(readEnvSpec(write("bare.txt", "dim 64\n"), bare));
  EXPECT_EQ(theWorld->environmentViews.size(), 1u);
  EXPECT_EQ(theWorld->nextViewId, 2);
  freeEnvProbe(bare);
}

TEST_F(SpecReaders, LightSpecs) {
  auto* spot = new SpotLightData;
  // `w 64` sets the width directly, while the negative `h` falls back to the default height.
  ASSERT_TRUE(readLightSpec(write("spot.txt", "s J 0 0.25\nw 64\nh -2\nnear 2\nvar color\ns J 0 1 0 0 1\n"), spot));
  EXPECT_EQ(spot->angle.value[0], 0.7853982f);
  EXPECT_EQ(spot->color.value[0].r, 1.0f);
  EXPECT_EQ(spot->color.value[0].g, 0.0f);
  ASSERT_EQ(theWorld->spotViews.size(), 1u);
  const RenderView& spotView = *theWorld->spotViews[0];
  EXPECT_EQ(spotView.viewId, 1);
  // Spot views are made with blur targets.
  EXPECT_TRUE(spotView.hasBlurTargets);
  EXPECT_EQ(spotView.camera->width, 64u);
  EXPECT_EQ(spotView.camera->height, 256u) << "a negative height falls back to 256";
  EXPECT_EQ(spotView.camera->nearPlane, 2.0f);
  EXPECT_EQ(spotView.camera->fieldOfView, 0.25f);

  auto* point = new PointLightData;
  // `var angle` is rejected, so the `s` line goes to the colour and makes it green; `dim 32` sets
  // the cube face size.
  ASSERT_TRUE(readPointLightSpec(write("point.txt", "var angle\ns J 0 0 1 0 1\ndim 32\n"), point));
  EXPECT_EQ(point->color.value[0].g, 1.0f) << "angle is no point-light variable: color stays selected";
  EXPECT_EQ(point->cameraData->faceSize, 32u);
  // The spot view took id 1, so this point-light view gets 2.
  EXPECT_EQ(theWorld->pointLightViews[0]->viewId, 2);
  EXPECT_EQ(theWorld->nextViewId, 3);

  auto* eye = new EyeData;
  ASSERT_TRUE(readEyeSpec(write("eye.txt", "var nothing\ns J 0 0.5\n"), eye));
  EXPECT_EQ(eye->fieldOfView.value[0], 1.5707964f);
  // The eye creates no view of its own; it uses the main view's camera.
  EXPECT_EQ(eye->cameraData, theWorld->mainView->camera);
  freeSpotLight(spot);
  freePointLight(point);
  freeEye(eye);
}

TEST_F(SpecReaders, WaterQuadAndHalfSizeMirrorView) {
  // The client size is saved and restored before any ASSERT, so a failing check cannot leave the
  // shared globals changed.
  const uint32_t width = clientWidth;
  const uint32_t height = clientHeight;
  clientWidth = 1023;
  clientHeight = 767;
  auto* water = new WaterData;
  const bool read = readWaterSpec(write("water.txt", "w -3\nh 10\nwaterSpeed 0\n"), water);
  clientWidth = width;
  clientHeight = height;
  ASSERT_TRUE(read);
  ASSERT_NE(water->mesh, nullptr);
  // The corner sits at half the width: the fallback 15 gives 7.5, and `h 10` gives 5 in z.
  EXPECT_FLOAT_EQ(water->mesh->bounds->corners[1].x, 7.5f) << "a negative width falls back to 15";
  EXPECT_FLOAT_EQ(water->mesh->bounds->corners[1].z, 5.0f);
  EXPECT_EQ(water->waterSpeed, 0.0f);
  const RenderView& mirror = *theWorld->waterViews.at(0);
  // The mirror is half the client size, rounded up: 1023 gives 512 and 767 gives 384.
  EXPECT_EQ(mirror.camera->width, 512u);
  EXPECT_EQ(mirror.camera->height, 384u);
  EXPECT_TRUE(mirror.mirrored);
  // The mirror view reflects the main view's camera, and the water node keeps that mirror view's
  // id.
  EXPECT_EQ(mirror.camera->mirrorSource, theWorld->mainView->camera);
  EXPECT_EQ(water->viewId, mirror.viewId);
  freeWater(water);
}

}  // namespace
}  // namespace glowmere
