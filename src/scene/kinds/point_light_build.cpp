/*
 * Builds a point light from a shadow cube view made within the scene budget. The view is projected
 * over the spec's near and far planes and added to the World's point light views, and the light's
 * data shares its camera.
 */
#include "core/frame_slots.h"
#include "scene/kinds/kind_builds.h"
#include "scene/kinds/view_build.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

NodeKind buildPointLight(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const PointLightSpec&>(kindSpec);
  CubeRenderView* view = makeKindCubeView(build, ViewForm::shadowCube, "POINTLIGHT", spec);
  if (view == nullptr) return {};
  setCubeProjection(*view->camera, spec.nearPlane, spec.farPlane);
  view->camera->projection[renderSlot] = view->camera->projection[updateSlot];
  build.world.pointLightViews.push_back(view);
  auto* data = new PointLightData;
  data->color = spec.color;
  data->activity = spec.activity;
  data->cameraData = view->camera;
  return {data, nullptr, nullptr, nullptr, &data->shown, nullptr, -1, 1};
}

}  // namespace glowmere
