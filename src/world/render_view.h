#pragma once

#include <cstdint>

#include "platform/math/plane.h"
#include "world/scene_node.h"
#include "world/view_camera.h"

namespace glowmere {

namespace gfx {
class RasterizerState;
class BlendState;
class DepthStencilState;
class RenderTargetView;
struct Viewport;
}  // namespace gfx

struct RenderTarget;

inline constexpr int sceneTargetCount = 4;
inline constexpr int frustumPlaneCount = 6;

// A camera with the targets one pass of the scene is drawn into and the per-slot list of the
// nodes it sees. A 2D view uses a ViewCamera; a cube view a CubeCamera and cube targets.
template <typename Camera>
struct BasicRenderView {
  int32_t viewId = 0;
  RenderTarget* sceneTargets[sceneTargetCount] = {};
  RenderTarget* depthTarget = nullptr;
  RenderTarget* lightTarget = nullptr;
  RenderTarget* blurTargets[2] = {};  // only with the shadow option
  Camera* camera = nullptr;
  DrawListEntry* drawList[2] = {};  // list heads per slot
  // Culling planes; a point is outside when a·x + b·y + c·z + d·w > 0. Update thread only.
  math::Plane frustum[frustumPlaneCount] = {};
  bool hasBlurTargets = false;
  bool mirrored = false;  // 2D mirror views cull front faces
  gfx::Viewport* viewport = nullptr;
  gfx::RasterizerState* solidRasterizer = nullptr;
  gfx::RenderTargetView* sceneTargetViews[sceneTargetCount] = {};  // not owned
  gfx::BlendState* blendState = nullptr;
  gfx::DepthStencilState* depthWriteState = nullptr;
  gfx::DepthStencilState* depthReadState = nullptr;
};

using RenderView = BasicRenderView<ViewCamera>;
using CubeRenderView = BasicRenderView<CubeCamera>;

}  // namespace glowmere
