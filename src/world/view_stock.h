#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "world/render_view.h"
#include "world/world.h"

namespace glowmere {

struct LightVolumeSet;

// The views and light volumes of a World being rebuilt, for the new World to take instead of
// making its own: making a view's targets is most of what building a World costs. A view is taken
// by what it is made with (form, size, options), so it has the targets a new one would have; it
// comes back with a fresh camera, an empty draw list and the id asked for. Whatever the targets held
// is left as it is, as a new target's contents are undefined until drawn into. What is not taken
// is destroyed with the stock. An empty stock (made without a World) gives nothing.
class ViewStock {
 public:
  ViewStock() = default;
  // Takes every view and the light volumes out of `previous`, which keeps its nodes and files;
  // empty for null.
  explicit ViewStock(World* previous);
  ~ViewStock();
  ViewStock(const ViewStock&) = delete;
  ViewStock& operator=(const ViewStock&) = delete;

  // A 2D view made as createRenderView(viewId, width, height, hasBlurTargets, mirrored) would make
  // it; null when the stock has none.
  RenderView* takeRenderView(int32_t viewId, uint32_t width, uint32_t height, bool hasBlurTargets, bool mirrored);
  // A cube view made as createCubeRenderView(viewId, faceSize, hasBlurTargets) would make it.
  CubeRenderView* takeCubeRenderView(int32_t viewId, uint32_t faceSize, bool hasBlurTargets);
  // The light volumes, when they were made whole for `scale` around `center`.
  LightVolumeSet* takeLightVolumes(float scale, const math::Vec3& center);

 private:
  std::vector<RenderView*> flatViews;
  std::vector<CubeRenderView*> cubeViews;
  LightVolumeSet* lightVolumes = nullptr;
};

}  // namespace glowmere
