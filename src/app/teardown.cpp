#include "app/teardown.h"

#include "anim/start_sound.h"
#include "app/update_thread.h"
#include "gpu/create_device.h"

namespace glowmere {

void teardown() {
  stopUpdateThread();
  releaseSound();
  // The GPU objects go last, the device itself at the very end.
  releaseDevice();
}

}  // namespace glowmere
