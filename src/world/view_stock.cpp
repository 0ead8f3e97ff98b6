#include "world/view_stock.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "world/light_volume_set.h"

namespace glowmere {

namespace {

template <typename View>
void takeAll(std::vector<View*>& from, std::vector<View*>& into) {
  for (View*& view : from) {
    if (view != nullptr) into.push_back(std::exchange(view, nullptr));
  }
  from.clear();
}

// The view as a new one: its targets and states stay, its camera is made anew with the same size
// and target references, it sees nothing yet and it takes the id it is asked for.
template <typename View>
View* renewed(View* view, int32_t viewId) {
  auto* camera = new std::remove_pointer_t<decltype(view->camera)>;
  if constexpr (std::is_same_v<View, RenderView>) {
    camera->width = view->camera->width;
    camera->height = view->camera->height;
  } else {
    camera->faceSize = view->camera->faceSize;
  }
  std::copy(std::begin(view->camera->targetRefs), std::end(view->camera->targetRefs), camera->targetRefs);
  delete std::exchange(view->camera, camera);
  view->viewId = viewId;
  view->drawList[0] = view->drawList[1] = nullptr;
  std::fill(std::begin(view->frustum), std::end(view->frustum), math::Plane{});
  return view;
}

template <typename View, typename Fits>
View* takeFirst(std::vector<View*>& views, int32_t viewId, Fits fits) {
  // An id beyond the views a scene has room for is left to the view's creation to refuse.
  if (viewId < 0 || viewId >= maxViews) return nullptr;
  const auto found = std::find_if(views.begin(), views.end(), fits);
  if (found == views.end()) return nullptr;
  View* view = *found;
  views.erase(found);
  return renewed(view, viewId);
}

}  // namespace

ViewStock::ViewStock(World* previous) {
  if (previous == nullptr) return;
  if (previous->mainView != nullptr) flatViews.push_back(std::exchange(previous->mainView, nullptr));
  takeAll(previous->spotViews, flatViews);
  takeAll(previous->waterViews, flatViews);
  takeAll(previous->pointLightViews, cubeViews);
  takeAll(previous->environmentViews, cubeViews);
  lightVolumes = std::exchange(previous->lightVolumes, nullptr);
}

ViewStock::~ViewStock() {
  for (RenderView* view : flatViews) destroyRenderView(view);
  for (CubeRenderView* view : cubeViews) destroyCubeRenderView(view);
  destroyLightVolumeSet(lightVolumes);
}

RenderView* ViewStock::takeRenderView(int32_t viewId, uint32_t width, uint32_t height, bool hasBlurTargets,
                                      bool mirrored) {
  return takeFirst(flatViews, viewId, [&](const RenderView* view) {
    return view->camera->width == width && view->camera->height == height && view->hasBlurTargets == hasBlurTargets &&
           view->mirrored == mirrored;
  });
}

CubeRenderView* ViewStock::takeCubeRenderView(int32_t viewId, uint32_t faceSize, bool hasBlurTargets) {
  return takeFirst(cubeViews, viewId, [&](const CubeRenderView* view) {
    return view->camera->faceSize == faceSize && view->hasBlurTargets == hasBlurTargets;
  });
}

LightVolumeSet* ViewStock::takeLightVolumes(float scale, const math::Vec3& center) {
  // Only a set made whole has its viewport.
  if (lightVolumes == nullptr || lightVolumes->viewport == nullptr || lightVolumes->scale != scale ||
      lightVolumes->center.x != center.x || lightVolumes->center.y != center.y || lightVolumes->center.z != center.z) {
    return nullptr;
  }
  return std::exchange(lightVolumes, nullptr);
}

}  // namespace glowmere
