#pragma once

#include "platform/math/matrix.h"
#include "world/render_view.h"

namespace glowmere {

// Hands the three geometry effects the camera of the view about to be drawn (render slot).
// Mirror is the identity except for water mirror views.
void setGeometryView(const math::Matrix& view, const math::Matrix& projection, const math::Matrix& mirror,
                     const math::Vec3& eye, uint32_t width, uint32_t height);
void setGeometryView(const RenderView& view);
void setGeometryView(const CubeRenderView& view);
// Cube mode draws each mesh into all six faces of a cube target at once.
void setGeometryCubeMode(bool on);

}  // namespace glowmere
