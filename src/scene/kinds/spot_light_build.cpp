/*
 * Builds a spot light from a shadow map view made within the scene budget. The view is projected
 * over the spec's near and far planes at defaultSpotAngle, while the spec's own angle goes into
 * the light's data.
 */
#include "scene/kinds/kind_builds.h"
#include "scene/kinds/view_build.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

NodeKind buildSpotLight(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const SpotLightSpec&>(kindSpec);
  RenderView* view = makeKindView(build, ViewForm::shadowMap, "LIGHT", spec);
  if (view == nullptr) return {};
  setProjection(*view->camera, spec.nearPlane, spec.farPlane, defaultSpotAngle);
  build.world.spotViews.push_back(view);
  auto* data = new SpotLightData;
  data->angle = spec.angle;
  data->color = spec.color;
  data->activity = spec.activity;
  data->cameraData = view->camera;
  return {data, nullptr, nullptr, nullptr, &data->shown, nullptr, -1, 1};
}

}  // namespace glowmere
