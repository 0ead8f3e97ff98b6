#include "scene/scene_setup.h"

#include <vector>

#include "description/scene_reader.h"
#include "gpu/asset_prefetch.h"
#include "platform/os/heap.h"
#include "scene/node_kind_table.h"
#include "scene/scene_asset_files.h"
#include "scene/scene_assets.h"
#include "scene/scene_build.h"
#include "scene/scene_memory.h"

namespace glowmere {

int32_t setupScene(const SceneTarget& target) { return setupSceneAfter(target, nullptr); }

int32_t setupSceneAfter(const SceneTarget& target, World* previous) {
  int32_t result = 0;
  {
    SceneDescription description = readSceneDescription(sceneRootFile, nodeKindSpecs(), {true, nullptr});
    // The scene's meshes and images are read and decoded on a thread of their own while the views
    // and their targets are made; the kinds take them ready. Files the previous World has
    // unchanged are taken from it instead.
    std::vector<AssetFile> files = sceneAssetFiles(description);
    if (previous != nullptr) std::erase_if(files, [&](const AssetFile& file) { return sceneFileKept(*previous, file); });
    const AssetPrefetch prefetch(std::move(files), sceneMemoryBudget);
    auto* world = new World;
    theWorld = world;
    // Each image and mesh file is made once and shared by the nodes that name it, and what the
    // scene asks of the device's memory is kept within its budget.
    const SceneAssets assets(*world, previous);
    ViewStock views(previous);
    buildWorld(*world, target.device, views, description, target.effects, target.width, target.height, true,
               description.findings, &result);
  }
  // The World is built at start-up and anew at each jump back of a loop, after the old one has
  // been freed. What its textures, meshes and targets (kept in the C heap by a software driver)
  // and the files read ahead left free in the allocator's arenas is given back, so that the
  // resident memory stays at what is in use.
  os::releaseFreeHeapPages();
  return result;
}

}  // namespace glowmere
