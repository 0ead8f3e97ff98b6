#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/frame_stepper.h"
#include "app/frame_timer.h"
#include "app/scene_seek.h"
#include "render/renderer.h"

namespace glowmere {

// The main loop's frame times: this turn's and the previous turn's scene times (all zero before the
// first turn), and the wall-clock time of the last frame turn, which the title shows.
struct FrameClock {
  float delta = 0.0f;
  float total = 0.0f;
  float previousDelta = 0.0f;
  float previousTotal = 0.0f;
  // The seconds from one turn's reading of the timer to the next one's, as last measured. A
  // reading after the timer was restarted (before the first turn, after a move of the scene) ends
  // no whole turn and leaves it as it was: the time a move takes belongs to no frame. 0 (an
  // infinite rate) until a whole turn has been measured.
  float frameSeconds = 0.0f;
  // The timer runs from a turn's reading, so that its next reading ends a whole turn.
  bool timedFromTurn = false;
};

// The renderer draws at `factor` (0.25 to 1) times the window's size, and the picture is scaled up
// to the window as it is presented: a machine without a GPU then plays large windows fluidly.
// Sets the renderer's render scale and its render size for a window of the given size; call it
// before start-up. The frame turn keeps the render size in step with the window's.
void startRenderScale(Renderer& renderer, float factor, uint32_t windowWidth, uint32_t windowHeight);
// A window side at the render scale: rounded, at least 1.
uint32_t scaledSide(uint32_t side, float factor);

// Advances the clock from the timer (and restarts it from that reading).
void advanceFrameClock(FrameClock& clock, FrameTimer& timer);
// Keeps the scene time where it is: this turn's frame has delta 0 at the previous turn's time
// (and the timer restarts from its reading, so that the clock goes on from here when it advances
// again). The turn's wall-clock time is measured all the same.
void holdFrameClock(FrameClock& clock, FrameTimer& timer);

// Sets the clock to go on from the frame the update thread computes next (after a jump), and
// restarts the timer from now.
void resumeFrameClock(FrameClock& clock, FrameTimer& timer, const SteppedFrames& shown);

// Decides, between two frames and with the update thread idle, whether the scene moves to another
// time (or is built anew), and whether scene time stands still.
class SceneDirector {
 public:
  virtual ~SceneDirector() = default;
  // `frameTime` is the time of the frame the update thread has just computed. When the scene was
  // moved, `moved` is set and `shown` is the frame to draw now; a negative result ends the program.
  virtual int32_t direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) = 0;
  // Called once the frame after a move is on screen.
  virtual void moveShown(Renderer& /*renderer*/) {}
  virtual bool paused() const { return false; }
};

// A section played over and over: when the scene reaches `end` it is built anew and brought to
// `start`, and the music jumps back with it. `music` is the decoded music the jump takes its
// loudness from.
struct SceneLoop {
  float start = 0.0f;
  float end = 0.0f;
  const std::vector<int16_t>* music = nullptr;
};

// Plays a loop: jumps back to its start once a frame reaches its end, the scene built anew from
// `start`.
class LoopDirector : public SceneDirector {
 public:
  LoopDirector(const SceneLoop& loop, SceneStart start) : loop_(loop), start_(std::move(start)) {}
  int32_t direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) override;

 private:
  SceneLoop loop_;
  SceneStart start_;
};

// One frame turn of the main loop with the renderer: times, resize check, handshake, render of the slot just
// finished with the times it was computed with; with a director, the moves it asks for. A
// negative result ends the program.
int32_t runFrameTurn(Renderer& renderer, FrameClock& clock, FrameTimer& timer, SceneDirector* director = nullptr);

}  // namespace glowmere
