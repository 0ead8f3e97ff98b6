#include "app/frame_turn.h"

#include <algorithm>
#include <cmath>

#include "app/scene_seek.h"
#include "app/update_thread.h"
#include "platform/os/window.h"
#include "render/render_frame.h"
#include "render/renderer_setup.h"

namespace glowmere {

namespace {

int32_t checkWindowSize(Renderer& renderer) {
  uint32_t width = 0;
  uint32_t height = 0;
  if (!os::getClientSize(renderer.window, width, height)) return 0;
  if (width == renderer.windowWidth && height == renderer.windowHeight) return 0;
  // A window without a client area keeps the targets it has (see resizeRenderer).
  const uint32_t renderWidth = width == 0 ? 0 : scaledSide(width, renderer.renderScale);
  const uint32_t renderHeight = height == 0 ? 0 : scaledSide(height, renderer.renderScale);
  if (const int32_t result = resizeRenderer(renderer, renderWidth, renderHeight); result < 0) return result;
  renderer.windowWidth = width;
  renderer.windowHeight = height;
  return 0;
}

// The turn's reading of the timer, `seconds` after the one before: a whole frame turn when the
// timer ran from the previous turn's reading.
void measureFrameTurn(FrameClock& clock, double seconds) {
  if (clock.timedFromTurn) clock.frameSeconds = static_cast<float>(seconds);
  clock.timedFromTurn = true;
}

}  // namespace

uint32_t scaledSide(uint32_t side, float factor) {
  const auto scaled = static_cast<uint32_t>(std::lround(static_cast<double>(side) * static_cast<double>(factor)));
  return std::max(scaled, 1u);
}

void startRenderScale(Renderer& renderer, float factor, uint32_t width, uint32_t height) {
  renderer.renderScale = factor;
  renderer.windowWidth = width;
  renderer.windowHeight = height;
  setRenderSize(renderer, scaledSide(width, factor), scaledSide(height, factor));
}

void advanceFrameClock(FrameClock& clock, FrameTimer& timer) {
  clock.previousDelta = clock.delta;
  clock.previousTotal = clock.total;
  // The next turn's time runs from this reading: the scene keeps up with the music, which plays
  // on the wall clock, instead of losing the moment between a reading and a restart every turn.
  const double seconds = timer.lap();
  clock.delta = static_cast<float>(seconds);
  clock.total = clock.total + clock.delta;
  measureFrameTurn(clock, seconds);
}

void holdFrameClock(FrameClock& clock, FrameTimer& timer) {
  clock.previousDelta = clock.delta;
  clock.previousTotal = clock.total;
  clock.delta = 0.0f;
  measureFrameTurn(clock, timer.lap());
}

void resumeFrameClock(FrameClock& clock, FrameTimer& timer, const SteppedFrames& shown) {
  timer.start();
  clock.timedFromTurn = false;
  clock.previousDelta = shown.delta;
  clock.previousTotal = shown.time;
  clock.delta = updateDelta;
  clock.total = updateTime;
}

int32_t LoopDirector::direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) {
  if (frameTime < loop_.end) return 0;
  // The frame just computed lies beyond the loop: the scene is built anew at the loop's start.
  moved = true;
  return moveSceneTo(renderer.sceneTarget(), loop_.start, &start_, *loop_.music, shown);
}

int32_t runFrameTurn(Renderer& renderer, FrameClock& clock, FrameTimer& timer, SceneDirector* director) {
  if (director != nullptr && director->paused()) {
    holdFrameClock(clock, timer);
  } else {
    advanceFrameClock(clock, timer);
  }
  // The frame handshake is taken in its two halves so that a resize or a move of the scene runs
  // while the update thread waits: it never reads a camera, view or node that is being remade.
  awaitUpdateFrame();
  if (const int32_t result = checkWindowSize(renderer); result < 0) return result;
  if (director != nullptr) {
    SteppedFrames shown;
    bool moved = false;
    if (const int32_t result = director->direct(renderer, clock.total, shown, moved); result < 0) return result;
    if (moved) {
      // The update thread computes the frame at the new time as its next one; the music has just
      // started at that time, and the clock runs on with it from here. The title goes on showing
      // the wall-clock time of the last whole turn, not the step the move was computed with.
      resumeFrameClock(clock, timer, shown);
      releaseFirstUpdateFrame();
      renderFrame(renderer, shown.delta, shown.time, clock.frameSeconds);
      director->moveShown(renderer);
      return 0;
    }
  }
  releaseNextUpdateFrame(clock.delta, clock.total);
  renderFrame(renderer, clock.previousDelta, clock.previousTotal, clock.frameSeconds);
  return 0;
}

}  // namespace glowmere
