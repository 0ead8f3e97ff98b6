#include "render/render_frame.h"

#include "app/globals.h"
#include "app/window_title.h"

namespace glowmere {

void renderFrame(float delta, float /*totalTime*/) {
  frameIndexCount = 0;
  updateWindowTitle(delta);
}

}  // namespace glowmere
