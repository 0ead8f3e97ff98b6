/*
 * Checks the per-kind update functions. Each takes a kind's data, two time values, the node's
 * world matrix and its inverse, and writes the linked camera's state into two-slot arrays. The
 * fixture makes slot 1 the update slot and slot 0 the render slot, so every test reads new values
 * at index 1 and can check that index 0 was left alone.
 */
#include <gtest/gtest.h>

#include "../support/math_test_support.h"
#include "app/engine_state.h"
#include "core/frame_slots.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_updates.h"

namespace glowmere {
namespace {

using namespace math;

class KindUpdates : public ::testing::Test {
 protected:
  void SetUp() override {
    updateSlot = 1;
    renderSlot = 0;
  }
  // SetUp changed the shared slot globals, so engine state is reset after each test.
  void TearDown() override { resetEngineState(); }
};

TEST_F(KindUpdates, EyeAtTheOriginLooksAlongZ) {
  ViewCamera camera;
  camera.width = 4;
  camera.height = 3;
  camera.nearPlane = 1.0f;
  camera.farPlane = 1000.0f;
  EyeData eye;
  eye.cameraData = &camera;
  // With identity world matrices the eye sits at the origin looking down +z with +y up, which
  // makes the view matrix the identity.
  updateEye(&eye, 0.1f, 1.0f, matrixIdentity(), matrixIdentity());
  expectNear(camera.eye[1], {0, 0, 0});
  expectNear(camera.at[1], {0, 0, 1});
  expectNear(camera.up[1], {0, 1, 0});
  expectNear(camera.view[1], matrixIdentity());
  // The aspect 4/3 is the camera's width over its height, and near and far are the camera's own
  // planes.
  expectNear(camera.projection[1], matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 1000.0f));
  expectNear(camera.projection[0], matrixIdentity());  // the render slot stays
}

TEST_F(KindUpdates, SpotLightFollowsItsNodeAndSchedule) {
  ViewCamera camera;
  camera.width = camera.height = 256;
  SpotLightData light;
  light.cameraData = &camera;
  addKey(light.activity, 1, false);
  addKey(light.color, TrackKey{KeyJump, 0}, Color{1, 0, 0, 1});
  const Matrix world = matrixTranslation(0, 5, 0);
  Matrix inverse;
  ASSERT_TRUE(matrixInverse(inverse, world));
  updateSpotLight(&light, 0.5f, 0.5f, world, inverse);
  // The activity key gives slot 1 false, while the render slot still reads true.
  EXPECT_FALSE(camera.active[1]);
  EXPECT_TRUE(camera.active[0]);
  EXPECT_EQ(camera.lightColor[1].r, 1.0f);
  expectNear(camera.eye[1], {0, 5, 0});
  // Aspect 1 follows from the 256 by 256 camera; the field of view and the 0.1 and 100 planes are
  // not set in this test.
  expectNear(camera.projection[1], matrixPerspectiveFovLH(0.25f, 1.0f, 0.1f, 100.0f));
}

TEST_F(KindUpdates, CubeCamerasSitAtTheirNodes) {
  CubeCamera lightCamera, probeCamera;
  PointLightData light;
  light.cameraData = &lightCamera;
  EnvProbeData probe;
  probe.cameraData = &probeCamera;
  const Matrix world = matrixTranslation(1, 2, 3);
  updatePointLight(&light, 0.1f, 0.1f, world, matrixIdentity());
  updateEnvProbe(&probe, 0.1f, 0.1f, world, matrixIdentity());
  for (const CubeCamera* camera : {&lightCamera, &probeCamera}) {
    expectNear(camera->position[1], {1, 2, 3});
    // The point one unit along +x from the node maps to (0, 0, 1) in face 0's view, so that face
    // looks down world +x.
    expectNear(vec3TransformCoord({2, 2, 3}, camera->faceView[1][0]), {0, 0, 1});
    EXPECT_TRUE(camera->active[1]) << "no schedule keeps lights and probes on";
  }
  EXPECT_EQ(lightCamera.lightColor[1].g, 0.5f);
}

// The mirror plane is the plane y = 0 of the water node's space, where its quad lies: for the node
// at the origin and for one raised to y = 2.
TEST_F(KindUpdates, WaterMirrorsAboutItsPlane) {
  ViewCamera main;
  main.view[1] = matrixLookAtLH({0, 5, -10}, {0, 0, 0}, {0, 1, 0});
  main.projection[1] = matrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 1000.0f);
  for (const float height : {0.0f, 2.0f}) {
    SCOPED_TRACE(height);
    ViewCamera mirror;
    mirror.mirrorSource = &main;
    WaterData water;
    water.cameraData = &mirror;
    updateWater(&water, 0.1f, 0.1f, matrixTranslation(0, height, 0), matrixTranslation(0, -height, 0));
    expectNear(mirror.mirrorPlane[1], {0, 1, 0, -height});
    expectNear(vec3TransformCoord({3, height + 4, 5}, mirror.mirror[1]), {3, height - 4, 5});
    EXPECT_TRUE(mirror.active[1]);

    // Through the mirrored camera, points of the water plane land on the near plane (depth 0) and
    // points above it in front of it; points below it are clipped away.
    const Matrix mirroredView = matrixMultiply(mirror.mirror[1], main.view[1]);
    // Row vectors apply the left operand first: the mirror, then the main view, then the mirror
    // projection.
    const Matrix clip = matrixMultiply(mirroredView, mirror.mirrorProjection[1]);
    EXPECT_NEAR(vec3Transform({0.5f, height, 2}, clip).z, 0.0f, 1e-3f);
    EXPECT_GT(vec3Transform({0.5f, height + 1, 2}, clip).z, 0.0f);
    EXPECT_LT(vec3Transform({0.5f, height - 1, 2}, clip).z, 0.0f);
  }
}

TEST_F(KindUpdates, WaterWithoutAViewStillAdvancesItsTracks) {
  WaterData water;
  addKey(water.color, TrackKey{KeyJump, 0}, Color{0, 1, 0, 1});
  updateWater(&water, 0.1f, 0.1f, matrixIdentity(), matrixIdentity());
  // The water has no camera, yet its colour track still reaches the jump key's green in the update
  // slot.
  EXPECT_EQ(water.color.value[1].g, 1.0f);
}

}  // namespace
}  // namespace glowmere
