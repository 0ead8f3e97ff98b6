#include "render/render_frame.h"

#include "core/globals.h"
#include "gpu/device_globals.h"
#include "render/light_view_passes.h"
#include "render/main_view_passes.h"
#include "render/sun_flare_passes.h"
#include "render/window_title.h"
#include "world/world.h"

namespace glowmere {

void (*framePassMark)(const char* group) = nullptr;

void renderFrame(float delta, float totalTime, float frameSeconds) {
  frameIndexCount = 0;
  markFramePass("start");
  if (immediateContext != nullptr) immediateContext->clearState();
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    World& world = *theWorld;
    renderPointLightViews(world, delta, totalTime);
    markFramePass("point lights");
    renderSpotLightViews(world, delta, totalTime);
    markFramePass("spot lights");
    renderEnvironmentViews(world, delta, totalTime);
    markFramePass("probes");
    renderWaterViews(world, delta, totalTime);
    markFramePass("water");
    renderMainView(world, delta, totalTime);
    markFramePass("main view");
    renderSunFlares(world);
    markFramePass("flares");
    composeFrame(world);
    markFramePass("post-processing");
  }
  if (swapChain != nullptr) swapChain->present(presentInterval, 0);
  markFramePass("present");
  updateWindowTitle(frameSeconds, totalTime);
}

}  // namespace glowmere
