/*
 * Runs a view's scene pass. beginSceneTargets resets the context, binds the viewport, rasterizer,
 * selected scene targets, depth and blend state, and clears every target. Next, the render slot's
 * draw list is walked, and each node's render callback is called with its render-slot matrices.
 * Cube views can instead be drawn face by face. beginCubeFaces stores in each list entry a mask of
 * the faces its bounds reach. renderCubeFace then binds one face's views and draws only the
 * entries with that bit. Blur binding and light clearing are separate helpers.
 */
#include "core/frame_slots.h"
#include "gpu/render_target.h"
#include "platform/gfx/result.h"
#include "world/cube_face_culling.h"
#include "world/render_view.h"

namespace glowmere {

namespace {

constexpr float opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// Scene target 2 holds positions; w = -1 marks "nothing drawn here".
constexpr float noPosition[4] = {0.0f, 0.0f, 0.0f, -1.0f};
constexpr float blendFactorOne[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t allSamples = 0xFFFFFFFFu;
// One bit per cube face, all set; given to entries that have no bounds.
constexpr uint8_t allCubeFaces = (1u << cubeFaceCount) - 1;

// Binds the scene target views of `drawnTargets` (the others left unbound) and the depth view.
void bindDrawnTargets(gfx::DeviceContext& context, gfx::RenderTargetView* const (&views)[sceneTargetCount],
                      gfx::DepthStencilView* depth, uint32_t drawnTargets) {
  // Unselected slots stay null so nothing is written there. Their targets are still cleared by
  // beginSceneTargets.
  gfx::RenderTargetView* bound[sceneTargetCount] = {};
  for (int i = 0; i < sceneTargetCount; ++i) {
    if ((drawnTargets & (1u << i)) != 0) bound[i] = views[i];
  }
  context.omSetRenderTargets(sceneTargetCount, bound, depth);
}

// Binds the view's targets (those of `drawnTargets`) and states and clears every scene target and
// the depth.
template <typename View>
void beginSceneTargets(gfx::DeviceContext& context, View& view, uint32_t drawnTargets) {
  // clearState drops whatever the previous pass left bound, so every state this pass needs is set
  // again below.
  context.clearState();
  context.rsSetViewports(1, view.viewport);
  context.rsSetState(view.solidRasterizer);
  bindDrawnTargets(context, view.sceneTargetViews, view.depthTarget->depthView, drawnTargets);
  context.omSetBlendState(view.blendState, blendFactorOne, allSamples);
  context.clearDepthStencilView(view.depthTarget->depthView, gfx::clearDepth, 1.0f, 0);
  for (int i = 0; i < sceneTargetCount; ++i) {
    // Every scene target is cleared, bound or not. A target left out of drawnTargets therefore
    // starts cleared and is not left holding an earlier pass.
    context.clearRenderTargetView(view.sceneTargetViews[i], i == 2 ? noPosition : opaqueBlack);
  }
}

template <typename View>
void drawNode(const DrawContext& draw, const View& view, SceneNode& node, float delta, float total) {
  const int r = renderSlot;
  // Nodes sorted by distance write depth. The others only test against it, with the same Less test
  // and stencil reference 0.
  draw.context().omSetDepthStencilState(node.sortByDistance ? view.depthWriteState : view.depthReadState, 0);
  // A node without kind data or a render callback still sets its depth state but draws nothing.
  if (node.kindData != nullptr && node.renderKind != nullptr) {
    node.renderKind(draw, node.kindData, delta, total, node.world[r], node.inverseWorld[r]);
  }
}

template <typename View>
int32_t renderList(const DrawContext& draw, View& view, float delta, float total, uint32_t drawnTargets) {
  beginSceneTargets(draw.context(), view, drawnTargets);
  for (DrawListEntry* entry = view.drawList[renderSlot]; entry != nullptr; entry = entry->next) {
    drawNode(draw, view, *entry->node, delta, total);
  }
  return 0;
}

template <typename View>
int32_t bindBlurTarget(gfx::DeviceContext& context, View& view, int index) {
  // Views made without the shadow option, or whose creation failed, report no blur targets; they
  // get a failure before the context is touched.
  if (!view.hasBlurTargets) return gfx::resultFail;
  context.clearState();
  context.rsSetViewports(1, view.viewport);
  context.rsSetState(nullptr);
  // Only the chosen blur target is bound, with no depth view and default rasterizer and
  // depth-stencil states.
  context.omSetRenderTargets(1, &view.blurTargets[index]->targetView, nullptr);
  context.omSetDepthStencilState(nullptr, 1);
  return 0;
}

template <typename View>
void clearLights(gfx::DeviceContext& context, View& view) {
  // The light target is always cleared; the two blur targets exist and are cleared only with the
  // shadow option.
  context.clearRenderTargetView(view.lightTarget->targetView, opaqueBlack);
  if (!view.hasBlurTargets) return;
  for (RenderTarget* blur : view.blurTargets) context.clearRenderTargetView(blur->targetView, opaqueBlack);
}

}  // namespace

int32_t renderDrawList(const DrawContext& draw, RenderView& view, float delta, float total, uint32_t drawnTargets) {
  return renderList(draw, view, delta, total, drawnTargets);
}
int32_t renderCubeDrawList(const DrawContext& draw, CubeRenderView& view, float delta, float total,
                           uint32_t drawnTargets) {
  return renderList(draw, view, delta, total, drawnTargets);
}

void beginCubeFaces(const DrawContext& draw, CubeRenderView& view, uint32_t drawnTargets) {
  beginSceneTargets(draw.context(), view, drawnTargets);
  const int r = renderSlot;
  const CubeCamera& camera = *view.camera;
  // The face frusta come from the render-slot face views and projection, the same slot whose
  // matrices the nodes draw with.
  const CubeFaceFrusta frusta = cubeFaceFrusta(camera.faceView[r], camera.projection[r]);
  for (DrawListEntry* entry = view.drawList[r]; entry != nullptr; entry = entry->next) {
    const SceneNode& node = *entry->node;
    // Nodes without bounds are not entered into lists; should one be, it goes to every face.
    entry->cubeFaces =
        node.localBounds == nullptr ? allCubeFaces : cubeFacesReached(*node.localBounds, node.world[r], frusta);
  }
}

void renderCubeFace(const DrawContext& draw, CubeRenderView& view, int face, float delta, float total,
                    uint32_t drawnTargets) {
  bindDrawnTargets(draw.context(), view.faceTargetViews[face], view.faceDepthViews[face], drawnTargets);
  const uint32_t faceBit = 1u << face;
  for (DrawListEntry* entry = view.drawList[renderSlot]; entry != nullptr; entry = entry->next) {
    if ((entry->cubeFaces & faceBit) == 0) continue;
    // Counted on the lowest face the node reaches, so that a node counts once per view as when all
    // faces are drawn at once.
    const bool counted = (entry->cubeFaces & (faceBit - 1)) != 0;
    // Example: cubeFaces 0b000110. On face 1 the bits below (mask 1) are clear, so its indices
    // stay counted. On face 2 bit 1 lies below (mask 3), so frameIndexCount is restored after the
    // draw.
    const uint32_t indicesBefore = draw.gpu->frameIndexCount;
    drawNode(draw, view, *entry->node, delta, total);
    if (counted) draw.gpu->frameIndexCount = indicesBefore;
  }
}

int32_t bindBlurTarget0(gfx::DeviceContext& context, RenderView& view) { return bindBlurTarget(context, view, 0); }
int32_t bindBlurTarget1(gfx::DeviceContext& context, RenderView& view) { return bindBlurTarget(context, view, 1); }
int32_t bindBlurTarget0(gfx::DeviceContext& context, CubeRenderView& view) { return bindBlurTarget(context, view, 0); }
int32_t bindBlurTarget1(gfx::DeviceContext& context, CubeRenderView& view) { return bindBlurTarget(context, view, 1); }

void clearLightTargets(gfx::DeviceContext& context, RenderView& view) { clearLights(context, view); }
void clearLightTargets(gfx::DeviceContext& context, CubeRenderView& view) { clearLights(context, view); }

}  // namespace glowmere
