#pragma once

#include <cstdint>

#include "gpu/draw_context.h"
#include "platform/math/plane.h"
#include "world/scene_node.h"
#include "world/view_camera.h"

namespace glowmere {

namespace gfx {
class RasterizerState;
class BlendState;
class DepthStencilState;
class RenderTargetView;
class DepthStencilView;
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
  // Cube views only, owned: each face of each scene target and of the depth target on its own, for
  // drawing face by face.
  gfx::RenderTargetView* faceTargetViews[cubeFaceCount][sceneTargetCount] = {};
  gfx::DepthStencilView* faceDepthViews[cubeFaceCount] = {};
};

using RenderView = BasicRenderView<ViewCamera>;
using CubeRenderView = BasicRenderView<CubeCamera>;

// Creation makes the view's targets and states on `device` and returns the view also when a step
// failed, holding what was made, with the first failure in `result`; the caller destroys it. A
// view id beyond the 15 that nodes have draw-list entries for is refused before anything is made.
RenderView* createRenderView(gfx::Device& device, int32_t viewId, uint32_t width, uint32_t height, bool hasBlurTargets,
                             bool mirrored, int32_t* result);
CubeRenderView* createCubeRenderView(gfx::Device& device, int32_t viewId, uint32_t faceSize, bool hasBlurTargets,
                                     int32_t* result);
// The bytes of the targets such a view is made with, without a device: what it asks of the
// device's memory.
uint64_t renderViewBytes(uint32_t width, uint32_t height, bool hasBlurTargets);
uint64_t cubeRenderViewBytes(uint32_t faceSize, bool hasBlurTargets);
// Release everything the view owns, its camera included, and free it; accept null.
void destroyRenderView(RenderView* view);
void destroyCubeRenderView(CubeRenderView* view);
// Remakes the targets and states of a 2D view on `device` for a new size, keeping its camera and
// options; the projection of both slots follows the new aspect (it runs while the update thread is
// idle).
int32_t resizeRenderView(gfx::Device& device, RenderView& view, uint32_t width, uint32_t height);

// Bit i stands for scene target i.
inline constexpr uint32_t allSceneTargets = (1u << sceneTargetCount) - 1;

// The scene pass of a view, through the renderer's draw context: binds its targets and states,
// clears them, and lets every node of the render slot's draw list draw itself. Returns 0. Scene targets left out of
// `drawnTargets` are cleared but not bound, so that nodes draw into the others alone (for targets no pass reads).
int32_t renderDrawList(const DrawContext& draw, RenderView& view, float delta, float total,
                       uint32_t drawnTargets = allSceneTargets);
int32_t renderCubeDrawList(const DrawContext& draw, CubeRenderView& view, float delta, float total,
                           uint32_t drawnTargets = allSceneTargets);
// The scene pass of a cube view drawn face by face, by geometry effects that draw one face per
// draw: beginCubeFaces binds all six faces, clears them as renderCubeDrawList does and finds the
// faces each node of the render slot's list can show up in; renderCubeFace then binds face f alone
// and lets the nodes that reach it draw themselves. Run for the six faces, this fills the targets
// as renderCubeDrawList does. A node's indices count once, on the first face it is drawn into.
void beginCubeFaces(const DrawContext& draw, CubeRenderView& view, uint32_t drawnTargets = allSceneTargets);
void renderCubeFace(const DrawContext& draw, CubeRenderView& view, int face, float delta, float total,
                    uint32_t drawnTargets = allSceneTargets);

// Make blur target 0 or 1 the only render target; a failure when the view has no blur targets.
int32_t bindBlurTarget0(gfx::DeviceContext& context, RenderView& view);
int32_t bindBlurTarget1(gfx::DeviceContext& context, RenderView& view);
int32_t bindBlurTarget0(gfx::DeviceContext& context, CubeRenderView& view);  // all six faces
int32_t bindBlurTarget1(gfx::DeviceContext& context, CubeRenderView& view);
// Clears the light target, and the blur targets when there are any, to (0, 0, 0, 1).
void clearLightTargets(gfx::DeviceContext& context, RenderView& view);
void clearLightTargets(gfx::DeviceContext& context, CubeRenderView& view);

}  // namespace glowmere
