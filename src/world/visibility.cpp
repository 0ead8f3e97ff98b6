#include "world/visibility.h"

#include <algorithm>
#include <cmath>

#include "core/frame_slots.h"

namespace glowmere {

using namespace math;

namespace {

Plane planeThrough(const Vec3& normal, const Vec3& point) { return {normal.x, normal.y, normal.z, -dot(normal, point)}; }

float planeValue(const Plane& p, const Vec4& q) { return p.a * q.x + p.b * q.y + p.c * q.z + p.d * q.w; }

// Planes that cull nothing: their value is -1 for every point with w = 1.
void cullNothing(Plane (&planes)[frustumPlaneCount]) {
  for (Plane& plane : planes) plane = {0.0f, 0.0f, 0.0f, -1.0f};
}

template <typename View>
void gather(DrawListEntry& entry, View& view, float key) {
  const int u = updateSlot;
  entry.sortKey = key;
  entry.next = view.drawList[u];
  view.drawList[u] = &entry;
}

// The slope of the side planes (height over distance along the line of sight) for a field of
// view. The projection shows |tan(fov / 2)|, whatever the angle's sign or size; narrow angles keep
// the wider tan(fov), which culls a little less than the projection shows. Infinite or NaN when
// the projection has no side bounds.
float sidePlaneSlope(float fieldOfView) {
  const float shown = std::fabs(std::tan(0.5f * fieldOfView));
  if (fieldOfView > 0.0f && fieldOfView < 1.5f) return std::max(shown, std::tan(fieldOfView));
  return shown;
}

// Slopes beyond this (an angle within about 0.01 degrees of a half turn) cull nothing at the sides.
constexpr float maxSideSlope = 1.0e4f;

}  // namespace

void computeViewFrustum(RenderView& view) {
  const ViewCamera& camera = *view.camera;
  const int u = updateSlot;
  const Vec3 e = camera.eye[u];
  const Vec3 d = camera.at[u] - e;
  const Vec3 upDirection = camera.up[u] - e;
  const Vec3 r = normalize(cross(upDirection, d));
  // A camera without a direction, or whose up point lies on its line of sight, has no frustum
  // (the main camera before an eye node has placed it, for one): it culls nothing rather than
  // everything.
  if (dot(d, d) == 0.0f || dot(r, r) == 0.0f) {
    cullNothing(view.frustum);
    return;
  }
  const float n = camera.nearPlane;
  const float f = camera.farPlane;
  const float de = dot(d, e);
  view.frustum[0] = {-d.x, -d.y, -d.z, de + n};
  view.frustum[1] = {d.x, d.y, d.z, -(de + f)};
  const float t = sidePlaneSlope(camera.fieldOfView);
  if (!(t <= maxSideSlope)) {
    // The projection shows (nearly) the whole half-space in front of the eye: only the near and
    // far planes cull.
    for (int i = 2; i < frustumPlaneCount; ++i) view.frustum[i] = {0.0f, 0.0f, 0.0f, -1.0f};
    return;
  }
  const float k = static_cast<float>(camera.width) / static_cast<float>(camera.height);
  const Vec3 tu = upDirection * t;
  const Vec3 tkr = r * (t * k);

  const Vec3 top = d + tu;
  const Vec3 bottom = d - tu;
  const Vec3 left = d - tkr;
  const Vec3 right = d + tkr;
  const Vec3 topRight = d + tu + tkr;
  const Vec3 bottomLeft = d - tu - tkr;
  const Vec3 topLeft = d + tu - tkr;
  const Vec3 bottomRight = d + tkr - tu;

  view.frustum[2] = planeThrough(normalize(cross(top, topRight)), e);
  view.frustum[3] = planeThrough(normalize(cross(bottom, bottomLeft)), e);
  view.frustum[4] = planeThrough(normalize(cross(left, topLeft)), e);
  view.frustum[5] = planeThrough(normalize(cross(right, bottomRight)), e);
}

void computeCubeCullingBox(CubeRenderView& view) {
  const CubeCamera& camera = *view.camera;
  const Vec3 c = camera.position[updateSlot];
  const float f = camera.farPlane;
  static constexpr Vec3 normals[frustumPlaneCount] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                                      {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int i = 0; i < frustumPlaneCount; ++i) {
    const Vec3& normal = normals[i];
    view.frustum[i] = {normal.x, normal.y, normal.z, -(f + dot(normal, c))};
  }
}

void transformBounds(BoundingVolume& worldBounds, const BoundingVolume& localBounds, const Matrix& world) {
  for (int i = 0; i < 8; ++i) worldBounds.corners[i] = vec4Transform(localBounds.corners[i], world);
  worldBounds.centre = vec4Transform(localBounds.centre, world);
  worldBounds.radius = localBounds.radius;
}

float cullAndMeasure(const Plane (&planes)[frustumPlaneCount], const BoundingVolume& bounds, const Vec3& eye) {
  for (const Plane& plane : planes) {
    const float s = planeValue(plane, bounds.centre);
    if (s > 0.0f && s > bounds.radius) return -1.0f;
  }
  for (const Plane& plane : planes) {
    bool allOutside = true;
    for (const Vec4& corner : bounds.corners) {
      if (planeValue(plane, corner) <= 0.0f) {
        allOutside = false;
        break;
      }
    }
    if (allOutside) return -1.0f;
  }
  float farthest = 0.0f;
  for (const Vec4& q : bounds.corners) {
    const float dx = q.x - eye.x;
    const float dy = q.y - eye.y;
    const float dz = q.z - eye.z;
    const float dw = q.w - 1.0f;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    if (distance > farthest) farthest = distance;
  }
  return farthest;
}

void insertIntoViewList(SceneNode& node, RenderView& view, float key) {
  gather(node.drawEntries[updateSlot][view.viewId], view, key);
}

void insertIntoCubeList(SceneNode& node, CubeRenderView& view, float key) {
  gather(node.drawEntries[updateSlot][view.viewId], view, key);
}

namespace {

template <typename View, typename Insert, typename EyeOf>
void enterLightViews(SceneNode& node, std::vector<View*>& views, Insert insert, EyeOf eyeOf) {
  const int u = updateSlot;
  for (View* view : views) {
    if (!view->camera->active[u] || view->viewId == node.excludedViewId) continue;
    const float distance = cullAndMeasure(view->frustum, node.worldBounds, eyeOf(*view->camera));
    if (distance >= 0.0f) insert(node, *view, node.sortByDistance ? distance : 0.0f);
  }
}

}  // namespace

void visibilityPass(SceneNode& node, World& world) {
  const int u = updateSlot;
  for (DrawListEntry& entry : node.drawEntries[u]) entry.next = nullptr;
  if (node.kindData != nullptr && node.shownFlag != nullptr && *node.shownFlag != 0 && node.localBounds != nullptr) {
    transformBounds(node.worldBounds, *node.localBounds, node.world[u]);
    RenderView& main = *world.mainView;
    const float distance = cullAndMeasure(main.frustum, node.worldBounds, main.camera->eye[u]);
    if (distance >= 0.0f) {
      const float key = node.sortByDistance ? distance : 0.0f;
      insertIntoViewList(node, main, key);
      // Water mirror views draw what the eye sees; they have no culling volume of their own.
      for (RenderView* water : world.waterViews) {
        if (water->camera->active[u] && water->viewId != node.excludedViewId) insertIntoViewList(node, *water, key);
      }
    }
    const auto viewEye = [u](const ViewCamera& camera) { return camera.eye[u]; };
    const auto cubeCentre = [u](const CubeCamera& camera) { return camera.position[u]; };
    enterLightViews(node, world.spotViews, insertIntoViewList, viewEye);
    enterLightViews(node, world.pointLightViews, insertIntoCubeList, cubeCentre);
    enterLightViews(node, world.environmentViews, insertIntoCubeList, cubeCentre);
  }
  for (auto& child : node.children) {
    if (child) visibilityPass(*child, world);
  }
}

}  // namespace glowmere
