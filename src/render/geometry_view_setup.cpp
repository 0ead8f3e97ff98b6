/*
 * Hands one camera to the set's three geometry effects (standard mesh, environment mesh, water),
 * reading the camera's per-slot arrays at renderSlot. The overloads differ only in where the view,
 * projection, eye and size come from. The cube-mode, face-mode and positions-only flags are set on
 * the effects together so that they stay in step. Callers turn the flags back off once their pass
 * is done.
 */
#include "render/geometry_view_setup.h"

#include "core/frame_slots.h"
#include "core/globals.h"
#include "effects/effect_set.h"

namespace glowmere {

namespace {

void setViews(EffectSet& effects, const math::Matrix* views, const math::Matrix& projection, const math::Matrix& mirror,
              const math::Vec3& eye, uint32_t width, uint32_t height) {
  // Views is a pointer so that cube cameras can pass their array of face matrices; the water's
  // setView takes no mirror matrix.
  effects.standardGeometry->setView(views, projection, mirror, eye);
  effects.envGeometry->setView(views, projection, mirror, eye);
  effects.water->setView(views, projection, eye, width, height);
}

}  // namespace

void setGeometryView(EffectSet& effects, const math::Matrix& view, const math::Matrix& projection,
                     const math::Matrix& mirror, const math::Vec3& eye, uint32_t width, uint32_t height) {
  setViews(effects, &view, projection, mirror, eye, width, height);
}

void setGeometryView(EffectSet& effects, const RenderView& view) {
  const ViewCamera& camera = *view.camera;
  const int s = renderSlot;
  // Plain views have no mirror, so they use the identity and take their width and height from the
  // camera.
  setViews(effects, &camera.view[s], camera.projection[s], identityMatrix, camera.eye[s], camera.width, camera.height);
}

void setGeometryView(EffectSet& effects, const CubeRenderView& view) {
  const CubeCamera& camera = *view.camera;
  const int s = renderSlot;
  // Cube faces are square, so faceSize serves as both width and height.
  setViews(effects, camera.faceView[s], camera.projection[s], identityMatrix, camera.position[s], camera.faceSize,
           camera.faceSize);
}

bool geometryDrawsCubeFaces(EffectSet& effects) {
  // Face-by-face drawing is offered only when both mesh effects have a face vertex shader.
  return effects.standardGeometry->faceVertexShader != nullptr && effects.envGeometry->faceVertexShader != nullptr;
}

void setGeometryFaceMode(EffectSet& effects, bool on) {
  effects.standardGeometry->faceMode = on;
  effects.envGeometry->faceMode = on;
}

void setGeometryPositionsOnly(EffectSet& effects, bool on) {
  effects.standardGeometry->positionsOnly = on;
  effects.envGeometry->positionsOnly = on;
  effects.water->positionsOnly = on;
}

void setGeometryFaceView(EffectSet& effects, const CubeRenderView& view, int face) {
  const CubeCamera& camera = *view.camera;
  const int s = renderSlot;
  // face indexes the slot's face views; callers pass 0 to cubeFaceCount - 1.
  const math::Matrix& faceView = camera.faceView[s][face];
  effects.standardGeometry->setView(&faceView, camera.projection[s], identityMatrix, camera.position[s]);
  effects.envGeometry->setView(&faceView, camera.projection[s], identityMatrix, camera.position[s]);
  // The water gets the whole array of face views, since it keeps drawing all faces through its
  // cube pipeline.
  effects.water->setView(camera.faceView[s], camera.projection[s], camera.position[s], camera.faceSize,
                         camera.faceSize);
}

void setGeometryCubeMode(EffectSet& effects, bool on) {
  effects.standardGeometry->cubeMode = on;
  effects.envGeometry->cubeMode = on;
  effects.water->cubeMode = on;
}

}  // namespace glowmere
