/*
 * Builds an environment probe node from its read spec. It loads the probe's mesh and textures,
 * then makes a cube view within the scene budget. It gives that view the spec's near and far
 * planes and registers it with the World's environment views. The callbacks stay null here;
 * buildNodeKind fills them from the table row.
 */
#include "core/frame_slots.h"
#include "effects/effect_set.h"
#include "gpu/gpu_mesh.h"
#include "scene/kinds/kind_builds.h"
#include "scene/kinds/spec_files_load.h"
#include "scene/kinds/view_build.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"

namespace glowmere {

NodeKind buildEnvProbe(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const EnvProbeSpec&>(kindSpec);
  auto* data = new EnvProbeData;
  data->effect = build.effects != nullptr ? build.effects->envGeometry : nullptr;
  data->soundColor = spec.soundColor;
  data->material = spec.material;
  data->activity = spec.activity;
  data->meshColor = spec.meshColor;
  loadSpecFiles(build.device, spec, data->mesh, data->tex, data->atttex, data->normtex);
  // A probe without a mesh has nothing to show its environment on: no cube view is made for it.
  CubeRenderView* view = data->mesh == nullptr || data->effect == nullptr
                             ? nullptr
                             : makeKindCubeView(build, ViewForm::probeCube, "ENV", spec);
  if (view == nullptr) {
    freeEnvProbe(data);
    return {};
  }
  setCubeProjection(*view->camera, spec.nearPlane, spec.farPlane);
  // Copies the projection just set into the render slot, so both frame slots agree from the first
  // frame.
  view->camera->projection[renderSlot] = view->camera->projection[updateSlot];
  build.world.environmentViews.push_back(view);
  // makeKindCubeView gave the view the id nextViewId held and then added one, so subtracting one
  // recovers it: from 5, the view is 5 and the counter becomes 6.
  data->viewId = build.world.nextViewId - 1;
  data->cameraData = view->camera;
  return {data, nullptr, nullptr, nullptr, &data->shown, data->mesh->bounds, data->viewId, 1};
}

}  // namespace glowmere
