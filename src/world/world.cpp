/*
 * Destroys a World in a fixed order: its node tree, then the main, spot, point-light, water and
 * environment views, then the textures and meshes of its built files, then its light volumes, and
 * last the World itself. Each view slot is set to null as its view goes.
 */
#include "world/world.h"

#include <utility>

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "world/light_volume_set.h"

namespace glowmere {

World* theWorld = nullptr;

void destroyWorld(World* world) {
  if (world == nullptr) return;
  world->root.reset();
  destroyRenderView(world->mainView);
  world->mainView = nullptr;
  for (RenderView*& view : world->spotViews) destroyRenderView(std::exchange(view, nullptr));
  for (CubeRenderView*& view : world->pointLightViews) destroyCubeRenderView(std::exchange(view, nullptr));
  // The water and probe views belong to the World too: their kinds do not destroy them.
  for (RenderView*& view : world->waterViews) destroyRenderView(std::exchange(view, nullptr));
  for (CubeRenderView*& view : world->environmentViews) destroyCubeRenderView(std::exchange(view, nullptr));
  for (auto& [identity, file] : world->builtTextures) destroyRenderTarget(file.texture);
  for (auto& [identity, file] : world->builtMeshes) destroyGpuMesh(file.mesh);
  destroyLightVolumeSet(world->lightVolumes);
  world->lightVolumes = nullptr;
  // Clearing theWorld before the delete keeps it from pointing at freed memory.
  if (theWorld == world) theWorld = nullptr;
  delete world;
}

}  // namespace glowmere
