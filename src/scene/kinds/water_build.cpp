/*
 * Builds a water surface from a quad mesh of the spec's width and depth and a mirror view. The
 * mirror view's camera follows the main view's camera, and the view is added to the World's water
 * views. It needs the main view and the water effect; if the quad or the view fails, the quad is
 * destroyed and nothing is built.
 */
#include "effects/effect_set.h"
#include "gpu/gpu_mesh.h"
#include "scene/kinds/kind_builds.h"
#include "scene/kinds/view_build.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"

namespace glowmere {

NodeKind buildWater(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const WaterSpec&>(kindSpec);
  World& world = build.world;
  if (world.mainView == nullptr || build.effects == nullptr || build.effects->water == nullptr) return {};
  int32_t result = 0;
  GpuMesh* mesh = buildWaterQuad(build.device, spec.width, spec.depth, &result);
  // A failed quad skips the view, so no budget is spent on it.
  RenderView* view = result < 0 ? nullptr : makeKindView(build, ViewForm::mirror, "WATER", spec);
  if (view == nullptr) {
    destroyGpuMesh(mesh);
    return {};
  }
  view->camera->mirrorSource = world.mainView->camera;
  world.waterViews.push_back(view);
  auto* data = new WaterData;
  data->mesh = mesh;
  // The mirror view's id, the one makeKindView has just used and then stepped past.
  data->viewId = world.nextViewId - 1;
  data->cameraData = view->camera;
  data->activity = spec.activity;
  data->waterSpeed = spec.waterSpeed;
  data->material = spec.material;
  data->color = spec.color;
  data->effect = build.effects->water;
  // The water never enters its own mirror view, and is drawn last, over what lies beneath it.
  return {data, nullptr, nullptr, nullptr, &data->shown, data->mesh->bounds, data->viewId, 0};
}

}  // namespace glowmere
