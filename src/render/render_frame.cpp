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

namespace {

void mark(const char* group) {
  if (framePassMark != nullptr) framePassMark(group);
}

}  // namespace

void renderFrame(float delta, float totalTime) {
  frameIndexCount = 0;
  mark("start");
  if (immediateContext != nullptr) immediateContext->clearState();
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    World& world = *theWorld;
    renderPointLightViews(world, delta, totalTime);
    mark("point lights");
    renderSpotLightViews(world, delta, totalTime);
    mark("spot lights");
    renderEnvironmentViews(world, delta, totalTime);
    mark("probes");
    renderWaterViews(world, delta, totalTime);
    mark("water");
    renderMainView(world, delta, totalTime);
    mark("main view");
    renderSunFlares(world);
    mark("flares");
    composeFrame(world);
    mark("post-processing");
  }
  if (swapChain != nullptr) swapChain->present(presentInterval, 0);
  mark("present");
  updateWindowTitle(delta, totalTime);
}

}  // namespace glowmere
