#include "world/world_update.h"

#include "app/frame_slots.h"
#include "world/visibility.h"

namespace glowmere {

namespace {

template <typename View>
bool startList(View& view) {
  if (!view.camera->active[updateSlot]) return false;
  view.drawList[updateSlot] = nullptr;
  return true;
}

}  // namespace

void updateWorldFrame(World& world) {
  if (world.root) updateTree(*world.root);
  if (world.mainView == nullptr) return;
  world.mainView->drawList[updateSlot] = nullptr;
  computeViewFrustum(*world.mainView);
  for (RenderView* view : world.spotViews) {
    if (startList(*view)) computeViewFrustum(*view);
  }
  for (CubeRenderView* view : world.pointLightViews) {
    if (startList(*view)) computeCubeCullingBox(*view);
  }
  for (RenderView* view : world.waterViews) startList(*view);
  for (CubeRenderView* view : world.environmentViews) {
    if (startList(*view)) computeCubeCullingBox(*view);
  }
  if (world.root) visibilityPass(*world.root, world);
}

}  // namespace glowmere
