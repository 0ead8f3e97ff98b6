/*
 * Sets the projection and face view matrices of 2D and cube cameras. Each function writes only the
 * update slot, leaving the render slot's matrices as they are.
 */
#include "world/view_camera.h"

#include "core/frame_slots.h"

namespace glowmere {

using namespace math;

CubeCamera::CubeCamera() {
  for (auto& slot : faceView) {
    for (Matrix& face : slot) face = matrixIdentity();
  }
}

void setProjection(ViewCamera& camera, float nearPlane, float farPlane, float fieldOfView) {
  camera.nearPlane = nearPlane;
  camera.farPlane = farPlane;
  camera.fieldOfView = fieldOfView;
  const float aspect = static_cast<float>(camera.width) / static_cast<float>(camera.height);
  camera.projection[updateSlot] = matrixPerspectiveFovLH(fieldOfView, aspect, nearPlane, farPlane);
}

void setCubeProjection(CubeCamera& camera, float nearPlane, float farPlane) {
  camera.nearPlane = nearPlane;
  camera.farPlane = farPlane;
  // Half pi radians at aspect 1 gives square 90-degree faces, so the six faces together cover
  // every direction.
  camera.projection[updateSlot] = matrixPerspectiveFovLH(1.5707964f, 1.0f, nearPlane, farPlane);
}

void updateFaceViews(CubeCamera& camera) {
  struct Face {
    Vec3 direction;
    Vec3 up;
  };
  // The ±Y faces cannot take +Y as up, as it lies on their line of sight, so they use -Z and +Z.
  static constexpr Face faces[cubeFaceCount] = {
      {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
      {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
  };
  const int u = updateSlot;
  const Vec3 p = camera.position[u];
  for (int i = 0; i < cubeFaceCount; ++i) {
    camera.faceView[u][i] = matrixLookAtLH(p, p + faces[i].direction, faces[i].up);
  }
}

}  // namespace glowmere
