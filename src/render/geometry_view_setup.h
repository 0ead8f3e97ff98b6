#pragma once

#include "effects/effect_set.h"
#include "platform/math/matrix.h"
#include "world/render_view.h"

namespace glowmere {

// Hands the set's three geometry effects the camera of the view about to be drawn (render slot).
// Mirror is the identity except for water mirror views.
void setGeometryView(EffectSet& effects, const math::Matrix& view, const math::Matrix& projection,
                     const math::Matrix& mirror, const math::Vec3& eye, uint32_t width, uint32_t height);
void setGeometryView(EffectSet& effects, const RenderView& view);
void setGeometryView(EffectSet& effects, const CubeRenderView& view);
// Cube mode draws each mesh into all six faces of a cube target at once.
void setGeometryCubeMode(EffectSet& effects, bool on);

// Whether both mesh effects can draw one cube face per draw ("VS_FACE"), so that cube views may be
// drawn face by face.
bool geometryDrawsCubeFaces(EffectSet& effects);
// In cube mode, switches the mesh effects to one face per draw (the water keeps its cube pipeline).
void setGeometryFaceMode(EffectSet& effects, bool on);
// For views that draw into scene target 2 alone: the geometry effects write only positions, with
// their "PS_POSITION" where the file has one.
void setGeometryPositionsOnly(EffectSet& effects, bool on);
// Face mode: hands the mesh effects face f's camera as their one view, the water all six faces.
void setGeometryFaceView(EffectSet& effects, const CubeRenderView& view, int face);

}  // namespace glowmere
