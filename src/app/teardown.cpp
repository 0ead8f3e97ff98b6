#include "app/teardown.h"

#include "anim/start_sound.h"
#include "app/update_thread.h"

namespace glowmere {

void teardown() {
  stopUpdateThread();
  releaseSound();
}

}  // namespace glowmere
