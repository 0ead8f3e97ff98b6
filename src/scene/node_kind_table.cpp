/*
 * Keeps one row per node kind, tying how its spec is read to how its object is built, updated,
 * drawn and released. nodeKindSpecs gives each row's reading, copied at compile time in row order.
 * buildNodeKind picks the row whose reading is the kind line's, lets its build make the object,
 * then fills in that row's callbacks.
 */
#include "scene/node_kind_table.h"

#include <array>

#include "description/kinds/spec_kinds.h"
#include "scene/kinds/kind_builds.h"
#include "world/kinds/kind_drawing.h"
#include "world/kinds/kind_releases.h"
#include "world/kinds/kind_updates.h"

namespace glowmere {

namespace {

constexpr NodeKindRow nodeKinds[] = {
    {&meshSpecKind, buildMeshNode, updateMeshNode, drawMeshNode, freeMeshNode},
    {&eyeSpecKind, buildEye, updateEye, drawNothing, freeEye},
    {&spotLightSpecKind, buildSpotLight, updateSpotLight, drawNothing, freeSpotLight},
    {&pointLightSpecKind, buildPointLight, updatePointLight, drawNothing, freePointLight},
    {&waterSpecKind, buildWater, updateWater, drawWater, freeWater},
    {&envProbeSpecKind, buildEnvProbe, updateEnvProbe, drawEnvProbe, freeEnvProbe},
};

constexpr auto specsOf() {
  std::array<const SpecKind*, std::size(nodeKinds)> specs{};
  for (std::size_t i = 0; i < specs.size(); ++i) specs[i] = nodeKinds[i].reading;
  return specs;
}

constexpr auto nodeKindReadings = specsOf();

}  // namespace

std::span<const NodeKindRow> nodeKindTable() { return nodeKinds; }
std::span<const SpecKind* const> nodeKindSpecs() { return nodeKindReadings; }

NodeKind buildNodeKind(const KindLine& kindLine, KindBuild& build) {
  // A kind line whose spec could not be read builds nothing.
  if (kindLine.spec == nullptr) return {};
  for (const NodeKindRow& row : nodeKinds) {
    if (row.reading != kindLine.kind) continue;
    NodeKind kind = row.build(*kindLine.spec, build);
    // A build that left nothing gets no callbacks, so the node stays a plain grouping node.
    if (kind.data == nullptr) return {};
    kind.update = row.update;
    kind.render = row.draw;
    kind.free = row.release;
    return kind;
  }
  // A kind that matches no row also builds nothing.
  return {};
}

}  // namespace glowmere
