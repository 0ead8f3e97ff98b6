#include "app/frame_turn.h"

#include "app/scene_seek.h"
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

void resumeFrameClock(FrameClock& clock, const SteppedFrames& shown) {
  clock.previousDelta = shown.delta;
  clock.previousTotal = shown.time;
  clock.delta = updateDelta;
  clock.total = updateTime;
}

int32_t runFrameTurn(FrameClock& clock, FrameTimer& timer, const SceneLoop* loop) {
  advanceFrameClock(clock, timer);
  // The frame handshake is taken in its two halves so that a resize runs while the update thread
  // waits: it never reads a camera or view that is being remade.
  awaitUpdateFrame();
  if (const int32_t result = checkClientSize(); result < 0) return result;
  if (loop != nullptr && clock.total >= loop->end) {
    // The frame just computed lies beyond the loop; the update thread idles while the scene is
    // built anew at the loop's start, then computes the frame at the start as its next one.
    SteppedFrames shown;
    if (const int32_t result = moveSceneTo(loop->start, true, *loop->music, shown); result < 0) return result;
    resumeFrameClock(clock, shown);
    releaseFirstUpdateFrame();
    renderFrame(shown.delta, shown.time);
    timer.start();
    return 0;
  }
  releaseNextUpdateFrame(clock.delta, clock.total);
  renderFrame(clock.previousDelta, clock.previousTotal);
  return 0;
}

}  // namespace glowmere
