#include "app/teardown.h"

#include "anim/start_sound.h"
#include "app/update_thread.h"
#include "render/renderer_setup.h"

namespace glowmere {

void teardown(Renderer& renderer) {
  stopUpdateThread();
  releaseSound();
  // The World and every GPU object go last, the device itself at the very end.
  releaseGpuResources(renderer);
}

}  // namespace glowmere
