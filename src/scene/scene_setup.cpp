#include "scene/scene_setup.h"

#include <memory>

#include "core/frame_slots.h"
#include "core/globals.h"
#include "gpu/asset_prefetch.h"
#include "platform/os/heap.h"
#include "scene/asset_list.h"
#include "scene/node_kinds.h"
#include "scene/scene_assets.h"
#include "scene/scene_memory.h"
#include "scene/scene_file_reader.h"
#include "world/light_volume_set.h"

namespace glowmere {

namespace {

constexpr float mainNearPlane = 1.0f;
constexpr float mainFarPlane = 1000.0f;
constexpr float mainFieldOfView = 0.7853982f;  // pi / 4

}  // namespace

int32_t setupScene() {
  int32_t volumeResult = 0;
  {
    // The scene's meshes and images are read and decoded on a thread of their own while the views
    // and their targets are made; the spec readers take them ready.
    const AssetPrefetch prefetch(listSceneAssets(sceneRootFile), sceneMemoryBudget);
    // Each image and mesh file is made once and shared by the nodes that name it, and what the
    // scene asks of the device's memory is kept within its budget.
    const SceneAssets assets;
    auto* world = new World;
    theWorld = world;

    int32_t result = 0;
    world->mainView = createRenderView(world->nextViewId, clientWidth, clientHeight, false, false, &result);
    if (result < 0) return result;

    ViewCamera& camera = *world->mainView->camera;
    setProjection(camera, mainNearPlane, mainFarPlane, mainFieldOfView);
    camera.projection[renderSlot] = camera.projection[updateSlot];
    // Until an eye node places it, the main camera looks from (0, 0, -10) along +z with +y up.
    const math::Matrix view = math::matrixLookAtLH({0, 0, -10}, {0, 0, -9}, {0, 1, 0});
    camera.view[0] = view;
    camera.view[1] = view;
    world->nextViewId += 1;

    world->lightVolumes = createLightVolumeSet(40.0f, {0, 0, 0}, &volumeResult);

    installNodeKinds();
    auto root = std::make_unique<SceneNode>();
    readSceneFile(sceneRootFile, root.get());
    world->root = std::move(root);
  }
  // The World is built at start-up and anew at each jump back of a loop, after the old one has
  // been freed. What its textures, meshes and targets (kept in the C heap by a software driver)
  // and the files read ahead left free in the allocator's arenas is given back, so that the
  // resident memory stays at what is in use.
  os::releaseFreeHeapPages();
  return volumeResult;
}

}  // namespace glowmere
