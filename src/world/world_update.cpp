/*
 * Builds the update slot's frame for the world. The node tree is updated first, because its kinds
 * decide which views are active. The main view and each active spot, point-light, water and
 * environment view then gets an emptied draw list and a culling volume, except water views, which
 * get no volume here. The visibility pass fills the lists, and each list is sorted in place.
 */
#include "world/world_update.h"

#include "core/frame_slots.h"
#include "world/draw_list_order.h"
#include "world/visibility.h"

namespace glowmere {

namespace {

template <typename View>
bool startList(View& view) {
  // An inactive view keeps whatever its update-slot list held, and orderLists skips it by the same
  // flag.
  if (!view.camera->active[updateSlot]) return false;
  view.drawList[updateSlot] = nullptr;
  return true;
}

template <typename View, typename Order>
void orderLists(const std::vector<View*>& views, Order order) {
  for (View* view : views) {
    if (view->camera->active[updateSlot]) view->drawList[updateSlot] = order(view->drawList[updateSlot]);
  }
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
  // Without a root, the lists emptied above stay empty and are not sorted.
  if (world.root == nullptr) return;
  visibilityPass(*world.root, world);
  world.mainView->drawList[updateSlot] = orderViewList(world.mainView->drawList[updateSlot]);
  orderLists(world.spotViews, orderViewList);
  orderLists(world.waterViews, orderViewList);
  // Cube views, point lights and probes, are sorted with orderCubeList rather than orderViewList.
  orderLists(world.pointLightViews, orderCubeList);
  orderLists(world.environmentViews, orderCubeList);
}

}  // namespace glowmere
