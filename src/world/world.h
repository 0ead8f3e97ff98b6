#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/render_view.h"
#include "world/scene_node.h"

namespace glowmere {

struct LightVolumeSet;
struct RenderTarget;
struct GpuMesh;

// An image or mesh file as a World was built with it: the file's stamp when it was read (its size
// and time of last change; empty when unknown), what it takes of the scene's memory budget, and
// the texture or mesh made of it (null when the file gives none), holding one reference of its
// own. A rebuild takes over the files whose stamp has not changed instead of reading them again.
struct BuiltFile {
  std::string stamp;
  uint64_t bytes = 0;
  RenderTarget* texture = nullptr;
  GpuMesh* mesh = nullptr;
};

// The whole scene: the node tree, the main view, the views the node kinds register, and the light
// volumes. Built at start-up, read by both threads, destroyed at teardown.
struct World {
  std::unique_ptr<SceneNode> root;
  RenderView* mainView = nullptr;
  std::vector<RenderView*> spotViews;
  std::vector<CubeRenderView*> pointLightViews;
  std::vector<RenderView*> waterViews;
  std::vector<CubeRenderView*> environmentViews;
  // The id the next view gets; also the number of views made so far.
  int32_t nextViewId = 0;
  LightVolumeSet* lightVolumes = nullptr;
  // The image and mesh files it was built with, by the file as one name.
  std::map<std::string, BuiltFile> builtTextures;
  std::map<std::string, BuiltFile> builtMeshes;
};

// The one World: null before the scene is set up and after teardown.
extern World* theWorld;

// Destroys the tree, every view of the World and its light volumes, and the World itself; clears
// theWorld when it is that World. Accepts null.
void destroyWorld(World* world);

}  // namespace glowmere
