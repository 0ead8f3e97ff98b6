#include "render/geometry_view_setup.h"

#include "core/frame_slots.h"
#include "core/globals.h"
#include "effects/effect_set.h"
#include "gpu/frame_resources.h"

namespace glowmere {

namespace {

void setViews(const math::Matrix* views, const math::Matrix& projection, const math::Matrix& mirror,
              const math::Vec3& eye, uint32_t width, uint32_t height) {
  effectSet->standardGeometry->setView(views, projection, mirror, eye);
  effectSet->envGeometry->setView(views, projection, mirror, eye);
  effectSet->water->setView(views, projection, eye, width, height);
}

}  // namespace

void setGeometryView(const math::Matrix& view, const math::Matrix& projection, const math::Matrix& mirror,
                     const math::Vec3& eye, uint32_t width, uint32_t height) {
  setViews(&view, projection, mirror, eye, width, height);
}

void setGeometryView(const RenderView& view) {
  const ViewCamera& camera = *view.camera;
  const int s = renderSlot;
  setViews(&camera.view[s], camera.projection[s], identityMatrix, camera.eye[s], camera.width, camera.height);
}

void setGeometryView(const CubeRenderView& view) {
  const CubeCamera& camera = *view.camera;
  const int s = renderSlot;
  setViews(camera.faceView[s], camera.projection[s], identityMatrix, camera.position[s], camera.faceSize,
           camera.faceSize);
}

bool geometryDrawsCubeFaces() {
  return effectSet->standardGeometry->faceVertexShader != nullptr && effectSet->envGeometry->faceVertexShader != nullptr;
}

void setGeometryFaceMode(bool on) {
  effectSet->standardGeometry->faceMode = on;
  effectSet->envGeometry->faceMode = on;
}

void setGeometryPositionsOnly(bool on) {
  effectSet->standardGeometry->positionsOnly = on;
  effectSet->envGeometry->positionsOnly = on;
  effectSet->water->positionsOnly = on;
}

void setGeometryFaceView(const CubeRenderView& view, int face) {
  const CubeCamera& camera = *view.camera;
  const int s = renderSlot;
  const math::Matrix& faceView = camera.faceView[s][face];
  effectSet->standardGeometry->setView(&faceView, camera.projection[s], identityMatrix, camera.position[s]);
  effectSet->envGeometry->setView(&faceView, camera.projection[s], identityMatrix, camera.position[s]);
  effectSet->water->setView(camera.faceView[s], camera.projection[s], camera.position[s], camera.faceSize,
                            camera.faceSize);
}

void setGeometryCubeMode(bool on) {
  effectSet->standardGeometry->cubeMode = on;
  effectSet->envGeometry->cubeMode = on;
  effectSet->water->cubeMode = on;
}

}  // namespace glowmere
