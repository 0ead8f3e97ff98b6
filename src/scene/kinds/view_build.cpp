/*
 * Makes the render views that the light, probe and water kinds need. Each request is sized from
 * the form, the spec's sizes and the render size, and checked against the scene budget before any
 * GPU work. A view is taken from those a rebuild left over when one matches, and is otherwise
 * created on the device. Only a view that exists is charged to the budget and advances the World's
 * next view id.
 */
#include "scene/kinds/view_build.h"

#include "scene/scene_assets.h"
#include "scene/scene_memory.h"

namespace glowmere {

RenderView* makeKindView(const KindBuild& build, ViewForm form, std::string_view kindWord, const KindSpec& spec) {
  World& world = build.world;
  const ViewSizes& sizes = spec.viewSizes;
  const ViewRequest request = viewRequestOf(form, kindWord, sizes.width, sizes.height, sizes.faceSize, build.width, build.height);
  if (!sceneViewFits(request.bytes(), request.what(), {spec.file})) return nullptr;
  int32_t result = 0;
  const bool shadow = form == ViewForm::shadowMap;
  const bool mirror = form == ViewForm::mirror;
  RenderView* view = build.views.takeRenderView(world.nextViewId, request.width, request.height, shadow, mirror);
  if (view == nullptr) {
    view = createRenderView(build.device, world.nextViewId, request.width, request.height, shadow, mirror, &result);
  }
  // Only creation sets result; a taken view leaves it at 0 and passes.
  if (result < 0) {
    destroyRenderView(view);
    return nullptr;
  }
  // The charge comes after success, so a refused or failed view costs nothing.
  sceneViewMade(request.bytes());
  world.nextViewId += 1;
  return view;
}

CubeRenderView* makeKindCubeView(const KindBuild& build, ViewForm form, std::string_view kindWord, const KindSpec& spec) {
  World& world = build.world;
  // Only the spec's face size is passed for a cube view; request.width is then the size the cube
  // view is taken or created with.
  const ViewRequest request = viewRequestOf(form, kindWord, 0, 0, spec.viewSizes.faceSize, build.width, build.height);
  if (!sceneViewFits(request.bytes(), request.what(), {spec.file})) return nullptr;
  int32_t result = 0;
  const bool shadow = form == ViewForm::shadowCube;
  CubeRenderView* view = build.views.takeCubeRenderView(world.nextViewId, request.width, shadow);
  if (view == nullptr) view = createCubeRenderView(build.device, world.nextViewId, request.width, shadow, &result);
  if (result < 0) {
    destroyCubeRenderView(view);
    return nullptr;
  }
  sceneViewMade(request.bytes());
  world.nextViewId += 1;
  return view;
}

}  // namespace glowmere
