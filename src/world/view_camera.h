#pragma once

#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"

namespace glowmere {

struct RenderTarget;

// Indices of a view's targets in a camera's targetRefs: the four scene targets, depth, light.
inline constexpr int viewTargetCount = 6;

// The camera of a 2D view. Two-element arrays hold one value per frame slot.
struct ViewCamera {
  math::Matrix view[2] = {math::matrixIdentity(), math::matrixIdentity()};
  math::Matrix projection[2] = {math::matrixIdentity(), math::matrixIdentity()};
  math::Vec3 eye[2] = {};
  math::Vec3 at[2] = {};  // a point in front of the eye
  math::Vec3 up[2] = {};  // a point above the eye (not a direction)
  math::Color lightColor[2] = {};
  uint32_t width = 0;
  uint32_t height = 0;
  float fieldOfView = 0.0f;  // vertical, radians
  float nearPlane = 0.1f;
  float farPlane = 100.0f;
  bool active[2] = {true, true};
  RenderTarget* targetRefs[viewTargetCount] = {};  // not owned
  const ViewCamera* mirrorSource = nullptr;        // the camera a water mirror view mirrors
  math::Plane mirrorPlane[2] = {};
  math::Matrix mirror[2] = {math::matrixIdentity(), math::matrixIdentity()};
  math::Matrix mirrorProjection[2] = {math::matrixIdentity(), math::matrixIdentity()};
};

inline constexpr int cubeFaceCount = 6;

// The camera of a cube view: six faces around one position.
struct CubeCamera {
  math::Matrix faceView[2][cubeFaceCount];  // +X, -X, +Y, -Y, +Z, -Z
  math::Matrix projection[2] = {math::matrixIdentity(), math::matrixIdentity()};
  math::Vec3 position[2] = {};
  math::Color lightColor[2] = {};
  uint32_t faceSize = 0;
  float nearPlane = 0.1f;
  float farPlane = 100.0f;  // also the half-edge of the culling box
  bool active[2] = {true, true};
  RenderTarget* targetRefs[viewTargetCount] = {};  // not owned

  CubeCamera();
};

// Stores the planes and field of view and sets the update slot's projection for the camera's
// width / height; the render slot's projection is left alone.
void setProjection(ViewCamera& camera, float nearPlane, float farPlane, float fieldOfView);
// Stores the planes and sets the update slot's projection to a square 90-degree face projection.
void setCubeProjection(CubeCamera& camera, float nearPlane, float farPlane);
// The six face view matrices of the update slot, looking from the update slot's position.
void updateFaceViews(CubeCamera& camera);

}  // namespace glowmere
