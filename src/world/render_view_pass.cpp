#include "core/frame_slots.h"
#include "gpu/device_globals.h"
#include "gpu/render_target.h"
#include "platform/gfx/result.h"
#include "world/render_view.h"

namespace glowmere {

namespace {

constexpr float opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// Scene target 2 holds positions; w = -1 marks "nothing drawn here".
constexpr float noPosition[4] = {0.0f, 0.0f, 0.0f, -1.0f};
constexpr float blendFactorOne[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t allSamples = 0xFFFFFFFFu;

template <typename View>
int32_t renderList(View& view, float delta, float total, uint32_t drawnTargets) {
  gfx::DeviceContext& context = *immediateContext;
  const int r = renderSlot;
  context.clearState();
  context.rsSetViewports(1, view.viewport);
  context.rsSetState(view.solidRasterizer);
  gfx::RenderTargetView* bound[sceneTargetCount] = {};
  for (int i = 0; i < sceneTargetCount; ++i) {
    if ((drawnTargets & (1u << i)) != 0) bound[i] = view.sceneTargetViews[i];
  }
  context.omSetRenderTargets(sceneTargetCount, bound, view.depthTarget->depthView);
  context.omSetBlendState(view.blendState, blendFactorOne, allSamples);
  context.clearDepthStencilView(view.depthTarget->depthView, gfx::clearDepth, 1.0f, 0);
  for (int i = 0; i < sceneTargetCount; ++i) {
    context.clearRenderTargetView(view.sceneTargetViews[i], i == 2 ? noPosition : opaqueBlack);
  }
  for (DrawListEntry* entry = view.drawList[r]; entry != nullptr; entry = entry->next) {
    SceneNode& node = *entry->node;
    context.omSetDepthStencilState(node.sortByDistance ? view.depthWriteState : view.depthReadState, 0);
    if (node.kindData != nullptr && node.renderKind != nullptr) {
      node.renderKind(node.kindData, delta, total, node.world[r], node.inverseWorld[r]);
    }
  }
  return 0;
}

template <typename View>
int32_t bindBlurTarget(View& view, int index) {
  if (!view.hasBlurTargets) return gfx::resultFail;
  gfx::DeviceContext& context = *immediateContext;
  context.clearState();
  context.rsSetViewports(1, view.viewport);
  context.rsSetState(nullptr);
  context.omSetRenderTargets(1, &view.blurTargets[index]->targetView, nullptr);
  context.omSetDepthStencilState(nullptr, 1);
  return 0;
}

template <typename View>
void clearLights(View& view) {
  immediateContext->clearRenderTargetView(view.lightTarget->targetView, opaqueBlack);
  if (!view.hasBlurTargets) return;
  for (RenderTarget* blur : view.blurTargets) immediateContext->clearRenderTargetView(blur->targetView, opaqueBlack);
}

}  // namespace

int32_t renderDrawList(RenderView& view, float delta, float total, uint32_t drawnTargets) {
  return renderList(view, delta, total, drawnTargets);
}
int32_t renderCubeDrawList(CubeRenderView& view, float delta, float total, uint32_t drawnTargets) {
  return renderList(view, delta, total, drawnTargets);
}

int32_t bindBlurTarget0(RenderView& view) { return bindBlurTarget(view, 0); }
int32_t bindBlurTarget1(RenderView& view) { return bindBlurTarget(view, 1); }
int32_t bindBlurTarget0(CubeRenderView& view) { return bindBlurTarget(view, 0); }
int32_t bindBlurTarget1(CubeRenderView& view) { return bindBlurTarget(view, 1); }

void clearLightTargets(RenderView& view) { clearLights(view); }
void clearLightTargets(CubeRenderView& view) { clearLights(view); }

}  // namespace glowmere
