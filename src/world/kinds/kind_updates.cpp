/*
 * Per-frame update callbacks of the node kinds. Each one casts its kind object, evaluates its
 * animation tracks by delta, and copies the update-slot results into the camera it drives. Eyes
 * and spot lights place a 2D camera from the node's world matrix. Probes and point lights move a
 * cube camera and recompute its face views. Water builds its mirror plane, reflection matrix and a
 * near-clipped projection from the camera it mirrors. Only update-slot values are written, and the
 * total time is not used.
 */
#include "world/kinds/kind_updates.h"

#include "core/frame_slots.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

using namespace math;

namespace {

// These are node-space points whose world images give the eye, target and up. They are transformed
// as coordinates, so the stored up is the world point at the node's +y, not a direction.
constexpr Vec3 origin{0, 0, 0};
constexpr Vec3 forwardPoint{0, 0, 1};
constexpr Vec3 upPoint{0, 1, 0};

// Places a 2D camera at the node: looking along the node's +z with its +y up, the view matrix being
// the node's inverse world matrix.
void placeCamera(ViewCamera& camera, const Matrix& world, const Matrix& inverseWorld, float fieldOfView) {
  const int u = updateSlot;
  camera.eye[u] = vec3TransformCoord(origin, world);
  camera.at[u] = vec3TransformCoord(forwardPoint, world);
  camera.up[u] = vec3TransformCoord(upPoint, world);
  // setProjection gets the camera's own near and far planes, so only the field of view changes
  // here; for a spot light that is its cone angle.
  setProjection(camera, camera.nearPlane, camera.farPlane, fieldOfView);
  camera.view[u] = inverseWorld;
}

void placeCubeCamera(CubeCamera& camera, const Matrix& world) {
  camera.position[updateSlot] = vec3TransformCoord(origin, world);
  updateFaceViews(camera);
}

}  // namespace

int32_t updateMeshNode(void* kind, float delta, float, const Matrix&, const Matrix&) {
  auto& mesh = *static_cast<MeshNodeData*>(kind);
  evaluate(mesh.material, delta);
  evaluate(mesh.meshColor, delta);
  return 0;
}

int32_t updateEnvProbe(void* kind, float delta, float, const Matrix& world, const Matrix&) {
  auto& probe = *static_cast<EnvProbeData*>(kind);
  placeCubeCamera(*probe.cameraData, world);
  evaluate(probe.activity, delta);
  // The activity evaluated just above is copied into the cube camera, so switching the probe off
  // shows in the camera's update slot.
  probe.cameraData->active[updateSlot] = probe.activity.active[updateSlot];
  evaluate(probe.material, delta);
  evaluate(probe.meshColor, delta);
  return 0;
}

int32_t updateEye(void* kind, float delta, float, const Matrix& world, const Matrix& inverseWorld) {
  auto& eye = *static_cast<EyeData*>(kind);
  evaluate(eye.fieldOfView, delta);
  placeCamera(*eye.cameraData, world, inverseWorld, eye.fieldOfView.value[updateSlot]);
  return 0;
}

int32_t updateSpotLight(void* kind, float delta, float, const Matrix& world, const Matrix& inverseWorld) {
  auto& light = *static_cast<SpotLightData*>(kind);
  const int u = updateSlot;
  evaluate(light.angle, delta);
  evaluate(light.activity, delta);
  evaluate(light.color, delta);
  placeCamera(*light.cameraData, world, inverseWorld, light.angle.value[u]);
  light.cameraData->lightColor[u] = light.color.value[u];
  light.cameraData->active[u] = light.activity.active[u];
  return 0;
}

int32_t updatePointLight(void* kind, float delta, float, const Matrix& world, const Matrix&) {
  auto& light = *static_cast<PointLightData*>(kind);
  const int u = updateSlot;
  placeCubeCamera(*light.cameraData, world);
  evaluate(light.activity, delta);
  evaluate(light.color, delta);
  light.cameraData->lightColor[u] = light.color.value[u];
  light.cameraData->active[u] = light.activity.active[u];
  return 0;
}

int32_t updateWater(void* kind, float delta, float, const Matrix& world, const Matrix&) {
  auto& water = *static_cast<WaterData*>(kind);
  const int u = updateSlot;
  evaluate(water.material, delta);
  evaluate(water.color, delta);
  evaluate(water.activity, delta);
  // A water surface without a mirror camera still animates its tracks; only the mirror setup is
  // skipped.
  if (water.cameraData == nullptr) return 0;
  ViewCamera& mirror = *water.cameraData;
  mirror.active[u] = water.activity.active[u];
  // The plane y = 0 of the node's space, where the water quad (and its culling box) lies, spanned
  // by three of its points; its normal is the node's +y.
  mirror.mirrorPlane[u] = planeFromPoints(vec3TransformCoord({0, 0, 0}, world), vec3TransformCoord({0, 0, 1}, world),
                                          vec3TransformCoord({1, 0, 0}, world));
  mirror.mirror[u] = matrixReflect(mirror.mirrorPlane[u]);
  // Precondition: the mirror camera's mirrorSource is set. Its update-slot view and projection are
  // read here.
  const ViewCamera& source = *mirror.mirrorSource;
  mirror.mirrorProjection[u] = clippedMirrorProjection(source.view[u], source.projection[u], mirror.mirrorPlane[u]);
  return 0;
}

// This is oblique near-plane clipping. The normalised plane goes into clip space through the
// inverse-transpose of view×projection. It is then written as the third column of a matrix applied
// after the projection. A clip-space point's new z becomes the plane expression q·p, so the near
// plane z = 0 lies on the given plane.
Matrix clippedMirrorProjection(const Matrix& view, const Matrix& projection, const Plane& plane) {
  const Matrix viewProjection = matrixMultiply(view, projection);
  Matrix inverse = matrixIdentity();
  matrixInverse(inverse, viewProjection);
  const Matrix toClip = matrixTranspose(inverse);
  Plane n = planeNormalize(plane);
  Plane q = planeTransform(n, toClip);
  // Negating the plane negates q, so after this step q.d ≤ 0 whichever way the caller's plane
  // faces. Example: q.d = 0.5 is redone from the negated plane, giving q.d = -0.5.
  if (q.d > 0.0f) {
    n = {-n.a, -n.b, -n.c, -n.d};
    q = planeTransform(n, toClip);
  }
  Matrix clip = matrixIdentity();
  clip.m[0][2] = q.a;
  clip.m[1][2] = q.b;
  clip.m[2][2] = q.c;
  clip.m[3][2] = q.d;
  return matrixMultiply(projection, clip);
}

}  // namespace glowmere
