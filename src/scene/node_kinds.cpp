/*
 * Makes node kinds straight from the path of a SPEC line's file. Each maker allocates the kind's
 * data, gives the geometry kinds their effect from the global effectSet, and lets the kind's spec
 * reader fill the data. It keeps the kind only when the reader left what it needs.
 * installNodeKinds hands the word-to-maker table to the scene file reader, which compares SPEC
 * words against it in table order.
 */
#include "scene/node_kinds.h"

#include <algorithm>
#include <iterator>

#include "effects/effect_set.h"
#include "gpu/frame_resources.h"
#include "gpu/gpu_mesh.h"
#include "scene/scene_file_reader.h"
#include "scene/spec/spec_readers.h"
#include "world/kinds/kind_drawing.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"
#include "world/kinds/kind_updates.h"

namespace glowmere {

namespace {

// A kind whose spec file did not give it what it needs to work (its mesh, or its view) is
// dropped: the node stays a plain grouping node instead of drawing or updating through nothing.
template <typename Data>
NodeKind dropped(Data* data, FreeKindCallback free) {
  // Releases through the kind's own free callback, so whatever the reader already made is freed
  // along with the data.
  free(data);
  return {};
}

NodeKind makeMeshNode(const std::string& path) {
  auto* data = new MeshNodeData;
  // Left null when no effect set exists, which drops the node once its spec has been read.
  data->effect = effectSet != nullptr ? effectSet->standardGeometry : nullptr;
  readMeshSpec(path, data);
  if (data->mesh == nullptr || data->effect == nullptr) return dropped(data, freeMeshNode);
  return {data, updateMeshNode, drawMeshNode, freeMeshNode, &data->shown, data->mesh->bounds, -1, 1};
}

NodeKind makeEye(const std::string& path) {
  auto* data = new EyeData;
  readEyeSpec(path, data);
  // The eye is kept only when its reader found a camera for it.
  if (data->cameraData == nullptr) return dropped(data, freeEye);
  return {data, updateEye, drawNothing, freeEye, &data->shown, nullptr, -1, 1};
}

NodeKind makeSpotLight(const std::string& path) {
  auto* data = new SpotLightData;
  readLightSpec(path, data);
  // A light whose reader left no camera, and so no view to render from, is dropped.
  if (data->cameraData == nullptr) return dropped(data, freeSpotLight);
  return {data, updateSpotLight, drawNothing, freeSpotLight, &data->shown, nullptr, -1, 1};
}

NodeKind makePointLight(const std::string& path) {
  auto* data = new PointLightData;
  readPointLightSpec(path, data);
  if (data->cameraData == nullptr) return dropped(data, freePointLight);
  return {data, updatePointLight, drawNothing, freePointLight, &data->shown, nullptr, -1, 1};
}

NodeKind makeWater(const std::string& path) {
  auto* data = new WaterData;
  data->effect = effectSet != nullptr ? effectSet->water : nullptr;
  readWaterSpec(path, data);
  // Water needs all three: its quad, the camera of its mirror view and the water effect.
  if (data->mesh == nullptr || data->cameraData == nullptr || data->effect == nullptr) return dropped(data, freeWater);
  // The water never enters its own mirror view, and is drawn last, over what lies beneath it.
  return {data, updateWater, drawWater, freeWater, &data->shown, data->mesh->bounds, data->viewId, 0};
}

NodeKind makeEnvProbe(const std::string& path) {
  auto* data = new EnvProbeData;
  data->effect = effectSet != nullptr ? effectSet->envGeometry : nullptr;
  readEnvSpec(path, data);
  // The probe is dropped unless it got its mesh, its cube view's camera and the environment
  // effect.
  if (data->mesh == nullptr || data->cameraData == nullptr || data->effect == nullptr) {
    return dropped(data, freeEnvProbe);
  }
  return {data, updateEnvProbe, drawEnvProbe, freeEnvProbe, &data->shown, data->mesh->bounds, data->viewId, 1};
}

// The words here are what SPEC lines are matched against, first match first.
constexpr KindReaderEntry nodeKinds[] = {
    {"NODE", makeMeshNode}, {"EYE", makeEye},     {"LIGHT", makeSpotLight},
    {"POINTLIGHT", makePointLight}, {"WATER", makeWater}, {"ENV", makeEnvProbe},
};

}  // namespace

// The reader gets this file's table itself, which has static storage and lives for the whole
// program.
void installNodeKinds() { setSceneKindReaders(nodeKinds); }

std::span<const KindReaderEntry> nodeKindReaders() { return nodeKinds; }

// An exact, case-sensitive comparison over the table's words: "node", for example, names no kind.
bool isNodeKindWord(std::string_view word) {
  return std::any_of(std::begin(nodeKinds), std::end(nodeKinds),
                     [&](const KindReaderEntry& entry) { return entry.word == word; });
}

}  // namespace glowmere
