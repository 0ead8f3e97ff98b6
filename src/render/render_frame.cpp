#include "render/render_frame.h"

#include "app/globals.h"
#include "app/window_title.h"
#include "gpu/device_globals.h"

namespace glowmere {

void renderFrame(float delta, float /*totalTime*/) {
  frameIndexCount = 0;
  if (swapChain != nullptr) swapChain->present(0, 0);
  updateWindowTitle(delta);
}

}  // namespace glowmere
