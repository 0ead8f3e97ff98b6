#pragma once

#include "scene/node_kind_table.h"

namespace glowmere {

// How each node kind's object is built from its spec, in the file of its name in this folder.
NodeKind buildMeshNode(const KindSpec& spec, KindBuild& build);
NodeKind buildEye(const KindSpec& spec, KindBuild& build);
NodeKind buildSpotLight(const KindSpec& spec, KindBuild& build);
NodeKind buildPointLight(const KindSpec& spec, KindBuild& build);
NodeKind buildWater(const KindSpec& spec, KindBuild& build);
NodeKind buildEnvProbe(const KindSpec& spec, KindBuild& build);

}  // namespace glowmere
