#pragma once

#include <string>

#include "description/keyword_tables.h"
#include "description/kind_specs.h"
#include "world/render_view.h"
#include "scene/node_kind_table.h"
#include "world/world.h"

namespace glowmere {

// The view a kind's spec asks for, made within the scene's memory budget and given the World's
// next view id; null when it does not fit or cannot be made (then nothing of it is left). `mirror`
// views take half the render size. The caller registers it with the World.
RenderView* makeKindView(const KindBuild& build, ViewForm form, std::string_view kindWord, const KindSpec& spec);
CubeRenderView* makeKindCubeView(const KindBuild& build, ViewForm form, std::string_view kindWord, const KindSpec& spec);

}  // namespace glowmere
