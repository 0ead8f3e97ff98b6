/*
 * Builds a plain mesh node that draws with the standard geometry effect and the mesh and textures
 * loadSpecFiles made. Its bounds are the mesh's own, and it puts -1 in the view id field, as kinds
 * without a view of their own do.
 */
#include "effects/effect_set.h"
#include "gpu/gpu_mesh.h"
#include "scene/kinds/kind_builds.h"
#include "scene/kinds/spec_files_load.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"

namespace glowmere {

NodeKind buildMeshNode(const KindSpec& kindSpec, KindBuild& build) {
  const auto& spec = static_cast<const MeshSpec&>(kindSpec);
  auto* data = new MeshNodeData;
  // With no effect set there is no effect, which drops the node below just as a missing mesh does.
  data->effect = build.effects != nullptr ? build.effects->standardGeometry : nullptr;
  data->soundColor = spec.soundColor;
  data->material = spec.material;
  data->meshColor = spec.meshColor;
  loadSpecFiles(build.device, spec, data->mesh, data->tex, data->atttex, data->normtex);
  // Without its mesh the node stays a plain grouping node instead of drawing through nothing.
  if (data->mesh == nullptr || data->effect == nullptr) {
    freeMeshNode(data);
    return {};
  }
  return {data, nullptr, nullptr, nullptr, &data->shown, data->mesh->bounds, -1, 1};
}

}  // namespace glowmere
