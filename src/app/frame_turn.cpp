#include "app/frame_turn.h"

#include "app/update_thread.h"
#include "core/globals.h"
#include "gpu/frame_resources.h"
#include "platform/os/window.h"
#include "render/render_frame.h"
#include "render/renderer_setup.h"

namespace glowmere {

namespace {

int32_t checkClientSize() {
  uint32_t width = 0;
  uint32_t height = 0;
  if (!os::getClientSize(mainWindowHandle, width, height)) return 0;
  if (width == clientWidth && height == clientHeight) return 0;
  if (const int32_t result = resizeRenderer(width, height); result < 0) return result;
  clientWidth = width;
  clientHeight = height;
  return 0;
}

}  // namespace

void advanceFrameClock(FrameClock& clock, FrameTimer& timer) {
  clock.previousDelta = clock.delta;
  clock.previousTotal = clock.total;
  clock.delta = static_cast<float>(timer.elapsed());
  clock.total = clock.total + clock.delta;
  timer.start();
}

int32_t runFrameTurn(FrameClock& clock, FrameTimer& timer) {
  advanceFrameClock(clock, timer);
  // The frame handshake is taken in its two halves so that a resize runs while the update thread
  // waits: it never reads a camera or view that is being remade.
  awaitUpdateFrame();
  if (const int32_t result = checkClientSize(); result < 0) return result;
  releaseNextUpdateFrame(clock.delta, clock.total);
  renderFrame(clock.previousDelta, clock.previousTotal);
  return 0;
}

}  // namespace glowmere
