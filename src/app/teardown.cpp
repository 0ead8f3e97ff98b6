#include "app/teardown.h"

#include "anim/start_sound.h"
#include "app/update_thread.h"
#include "gpu/frame_resources.h"
#include "render/renderer_setup.h"

namespace glowmere {

void teardown() {
  stopUpdateThread();
  releaseSound();
  // The World and every GPU object go last, the device itself at the very end.
  releaseGpuResources();
}

}  // namespace glowmere
