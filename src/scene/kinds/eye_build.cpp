/*
 * Builds the eye kind, which makes no view of its own but shares the main view's camera, so
 * without a main view no eye is built.
 */
#include "scene/kinds/kind_builds.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

NodeKind buildEye(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const EyeSpec&>(kindSpec);
  if (build.world.mainView == nullptr) return {};
  auto* data = new EyeData;
  data->fieldOfView = spec.fieldOfView;
  data->cameraData = build.world.mainView->camera;
  return {data, nullptr, nullptr, nullptr, &data->shown, nullptr, -1, 1};
}

}  // namespace glowmere
