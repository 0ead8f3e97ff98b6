#include "render/render_frame.h"

#include "app/globals.h"
#include "app/window_title.h"
#include "gpu/device_globals.h"
#include "render/light_view_passes.h"
#include "render/main_view_passes.h"
#include "render/sun_flare_passes.h"
#include "world/world.h"

namespace glowmere {

void renderFrame(float delta, float totalTime) {
  frameIndexCount = 0;
  if (immediateContext != nullptr) immediateContext->clearState();
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    World& world = *theWorld;
    renderPointLightViews(world, delta, totalTime);
    renderSpotLightViews(world, delta, totalTime);
    renderEnvironmentViews(world, delta, totalTime);
    renderWaterViews(world, delta, totalTime);
    renderMainView(world, delta, totalTime);
    renderSunFlares(world);
    composeFrame(world);
  }
  if (swapChain != nullptr) swapChain->present(0, 0);
  updateWindowTitle(delta);
}

}  // namespace glowmere
