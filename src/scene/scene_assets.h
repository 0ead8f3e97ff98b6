#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gpu/asset_prefetch.h"
#include "platform/gfx/device.h"
#include "scene/scene_memory.h"
#include "world/world.h"

namespace glowmere {

struct RenderTarget;
struct GpuMesh;
struct SceneAssetShares;

// Where a spec file names something: for what is said about it.
struct NamedAt {
  const std::string& file;
  std::size_t line = 0;  // 0: the file as a whole
};

// The textures and meshes of one scene being set up, and its memory budget (scene_memory.h). While
// one lives, each image or mesh file is loaded once whatever way its path is written (the file as
// one name: sceneFileIdentity) and shared by every node that names it, and what the files ask of
// the device's memory is counted: a texture, mesh or view beyond the budget is not made, and the
// debugger output names the file and line that asked for it. Without one, every line loads its
// own file and nothing is counted. One lives at a time, on the thread that makes GPU objects; it
// is made before the scene is read and ended after, when the nodes hold the only references.
class SceneAssets {
 public:
  // Within the budget of a scene, or another (for tests).
  explicit SceneAssets(uint64_t budget = sceneMemoryBudget);
  // For building `built`: when it ends, the World keeps one reference to each file it was built
  // with. A file that `previous` (the World being rebuilt) was built with and that has not
  // changed since is taken from it instead of being read again.
  SceneAssets(World& built, const World* previous, uint64_t budget = sceneMemoryBudget);
  ~SceneAssets();
  SceneAssets(const SceneAssets&) = delete;
  SceneAssets& operator=(const SceneAssets&) = delete;

 private:
  SceneAssetShares* shares;
};

// Whether a rebuild after `previous` takes the file from it: the World was built with it and the
// file has not changed since. Such a file need not be read ahead.
bool sceneFileKept(const World& previous, const AssetFile& file);

// The texture of an image file for a spec file's texture line, as loadTexture makes it on
// `device`: one without a shader view when the file cannot be read or is beyond the budget (its
// size is read from the header first, so that such an image is not decoded). Owned by the caller.
RenderTarget* loadSceneTexture(gfx::Device& device, const std::string& path, const NamedAt& namedAt);

// The mesh of a mesh file for a spec file's mesh line, as importMesh makes it on `device`; null
// when the file gives none or it is beyond the budget. Owned by the caller.
GpuMesh* importSceneMesh(gfx::Device& device, const std::string& path, const NamedAt& namedAt);

// Whether a view whose targets take `bytes` may be made; when not, the debugger output names the
// file that asks for it and says why, after what it is ("the LIGHT view of 512 x 512"). A view
// that was made is counted with sceneViewMade.
bool sceneViewFits(uint64_t bytes, const std::string& what, const NamedAt& namedAt);
void sceneViewMade(uint64_t bytes);

}  // namespace glowmere
