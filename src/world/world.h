#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/render_view.h"
#include "world/scene_node.h"

namespace glowmere {

struct LightVolumeSet;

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
};

// The one World: null before the scene is set up and after teardown.
extern World* theWorld;

// Destroys the tree, every view of the World and its light volumes, and the World itself; clears
// theWorld when it is that World. Accepts null.
void destroyWorld(World* world);

}  // namespace glowmere
