// Which faces of a cube view a node's bounds can show up in.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/frame_slots.h"
#include "world/cube_face_culling.h"
#include "world/view_camera.h"

namespace glowmere {
namespace {

using math::Vec3;

// Bits of the faces in their order +X, -X, +Y, -Y, +Z, -Z.
constexpr uint8_t px = 1, nx = 2, py = 4, ny = 8, pz = 16, nz = 32;
constexpr uint8_t everyFace = 63;

struct FaceCase {
  std::string name;
  Vec3 minimum, maximum;  // the node's local box
  math::Matrix world;
  uint8_t faces;
};

class CubeFaces : public testing::TestWithParam<FaceCase> {};

// A light at (1, 2, 3) seeing from 0.25 to 20; the boxes are given around the origin and moved
// to the light by their world matrix.
TEST_P(CubeFaces, AreThoseWhoseFrustumTheBoxReaches) {
  const FaceCase& c = GetParam();
  CubeCamera camera;
  const int u = updateSlot;
  camera.position[u] = {1, 2, 3};
  setCubeProjection(camera, 0.25f, 20.0f);
  updateFaceViews(camera);
  const BoundingVolume bounds = boundingVolumeFromBox(c.minimum, c.maximum);
  const math::Matrix world = math::matrixMultiply(c.world, math::matrixTranslation(1, 2, 3));
  EXPECT_EQ(cubeFacesReached(bounds, world, cubeFaceFrusta(camera.faceView[u], camera.projection[u])), c.faces);
}

const math::Matrix identity = math::matrixIdentity();

INSTANTIATE_TEST_SUITE_P(
    Boxes, CubeFaces,
    testing::Values(
        FaceCase{"AlongPlusX", {4.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f}, identity, px},
        FaceCase{"AlongMinusZ", {-0.5f, -0.5f, -5.5f}, {0.5f, 0.5f, -4.5f}, identity, nz},
        FaceCase{"BelowTheLight", {-1, -6, -1}, {1, -4, 1}, identity, ny},
        FaceCase{"AcrossTheEdgeOfPlusXAndPlusZ", {4.5f, -0.5f, 4.5f}, {5.5f, 0.5f, 5.5f}, identity, px | pz},
        FaceCase{"AtACornerOfThreeFaces", {4.5f, 4.5f, 4.5f}, {5.5f, 5.5f, 5.5f}, identity, px | py | pz},
        FaceCase{"AroundTheLight", {-1, -1, -1}, {1, 1, 1}, identity, everyFace},
        // One corner lies on the plane between the +X and +Y faces: both keep the box.
        FaceCase{"TouchingAFaceEdge", {4, 5, -0.5f}, {5, 6, 0.5f}, identity, px | py},
        FaceCase{"BeyondTheFarPlane", {24, -1, -1}, {26, 1, 1}, identity, 0},
        FaceCase{"NearerThanTheNearPlane", {0.05f, -0.01f, -0.01f}, {0.07f, 0.01f, 0.01f}, identity, 0},
        // The world matrix carries the box: scaled by 2 it lies from 21 to 24 along -X, beyond the
        // far plane; rotated a quarter turn about y, +X becomes -Z.
        FaceCase{"ScaledBeyondTheFarPlane", {-12, -0.5f, -0.5f}, {-10.5f, 0.5f, 0.5f}, math::matrixScaling(2, 2, 2), 0},
        FaceCase{"TurnedByItsWorldMatrix", {4.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f},
                 math::matrixRotationY(1.5707964f), nz},
        // Bounds that are not numbers cannot rule any face out.
        FaceCase{"NotANumber", {4.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f},
                 math::matrixScaling(std::numeric_limits<float>::quiet_NaN(), 1, 1), everyFace}),
    [](const testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace glowmere
