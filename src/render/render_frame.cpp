/*
 * Runs one frame. It resets the frame's index count and clears the context's state. When a World
 * with a main view exists, it renders the point-light, spot-light, probe and water views, then the
 * main view, the flares and the post-processing, in that order. It then presents when there is a
 * swap chain and updates the title. A mark follows each group so a profiler can time it.
 */
#include "render/render_frame.h"

#include "render/frame_marks.h"
#include "render/light_view_passes.h"
#include "render/main_view_passes.h"
#include "render/sun_flare_passes.h"
#include "render/window_title.h"
#include "world/world.h"

namespace glowmere {

void renderFrame(Renderer& renderer, float delta, float totalTime, float frameSeconds) {
  // Zeroed first so the draws of this frame count from nothing.
  renderer.gpu.frameIndexCount = 0;
  markFramePass(renderer, "start");
  if (renderer.gpu.context != nullptr) renderer.gpu.context->clearState();
  // Without a World or its main view nothing is drawn, but the frame is still presented and the
  // title still updated.
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    World& world = *theWorld;
    renderPointLightViews(renderer, world, delta, totalTime);
    markFramePass(renderer, "point lights");
    renderSpotLightViews(renderer, world, delta, totalTime);
    markFramePass(renderer, "spot lights");
    renderEnvironmentViews(renderer, world, delta, totalTime);
    markFramePass(renderer, "probes");
    renderWaterViews(renderer, world, delta, totalTime);
    markFramePass(renderer, "water");
    renderMainView(renderer, world, delta, totalTime);
    markFramePass(renderer, "main view");
    // Placed between the two because the main view's pass clears the light targets the flares add
    // into, and composeFrame then reads them.
    renderSunFlares(renderer, world);
    markFramePass(renderer, "flares");
    composeFrame(renderer, world);
    markFramePass(renderer, "post-processing");
  }
  if (renderer.gpu.swapChain != nullptr) renderer.gpu.swapChain->present(renderer.presentInterval, 0);
  markFramePass(renderer, "present");
  updateWindowTitle(renderer, frameSeconds, totalTime);
}

}  // namespace glowmere
