#include "app/authoring_session.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>

#include "anim/start_sound.h"
#include "app/scene_seek.h"
#include "platform/audio/music_control.h"
#include "platform/audio/sound_engine.h"
#include "platform/os/debug_output.h"
#include "platform/os/window.h"
#include "render/renderer_setup.h"
#include "render/window_title.h"
#include "scene/check/scene_check.h"

namespace glowmere {

namespace {

using namespace std::chrono_literals;

constexpr float jumpSeconds = 5.0f;
// An editor's save is over when the folder has been quiet this long; a folder that never
// settles is reloaded after the longest wait all the same.
constexpr auto quietAfterChange = 150ms;
constexpr auto longestWait = 2s;
constexpr auto pollInterval = 20ms;
// While paused the picture stands still; the loop then draws a frame only this often.
constexpr auto pausedFrameInterval = 30ms;

void say(const char* format, double a, double b = 0.0, double c = 0.0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  os::debugOutput(text);
}

}  // namespace

AuthoringSession::AuthoringSession(std::vector<int16_t>& music, std::optional<SceneLoop> loop, SceneStart start)
    : music_(music), loop_(loop), start_(std::move(start)), quiet_(quietAfterChange, longestWait) {}

void AuthoringSession::start() {
  if (const std::string why = watch_.start("."); !why.empty()) {
    os::debugOutput("Files are not reloaded when they change (" + why + "); R reloads by hand.\n");
  }
}

void AuthoringSession::keyPressed(uint64_t key) {
  switch (key) {
    case os::virtualKeySpace:
      pauseRequested_ = !pauseRequested_;
      break;
    case os::virtualKeyLeft:
      request_ = Request::jumpBack;
      break;
    case os::virtualKeyRight:
      request_ = Request::jumpForward;
      break;
    case os::virtualKeyHome:
      request_ = Request::restart;
      break;
    case 'R':
      request_ = Request::reload;
      break;
    default:
      break;
  }
}

int32_t AuthoringSession::direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) {
  auto now = std::chrono::steady_clock::now();
  if (watch_.takeChanges(changed_)) quiet_.changed(now);
  // The burst of an editor's save is waited out here, with the update thread idle, rather than
  // over the next frames: a frame of a large scene takes far longer than the quiet period.
  while (quiet_.waiting() && !quiet_.due(now)) {
    std::this_thread::sleep_for(pollInterval);
    now = std::chrono::steady_clock::now();
    if (watch_.takeChanges(changed_)) quiet_.changed(now);
  }
  if (std::exchange(pauseRequested_, false)) togglePause(frameTime);
  switch (std::exchange(request_, Request::none)) {
    case Request::jumpBack:
      // Back in time means from the start again: the state at the earlier time is computed anew.
      return jump(renderer, frameTime, std::max(0.0f, frameTime - jumpSeconds), true, shown, moved);
    case Request::jumpForward:
      return jump(renderer, frameTime, frameTime + jumpSeconds, false, shown, moved);
    case Request::restart:
      // With a loop, its start is where the scene begins.
      return jump(renderer, frameTime, loop_ ? loop_->start : 0.0f, true, shown, moved);
    case Request::reload:
      changed_.clear();
      quiet_.clear();
      reloadStarted_ = now;
      return reload(renderer, {true, true, true, true}, frameTime, shown, moved);
    case Request::none:
      break;
  }
  if (quiet_.due(now)) {
    const ReloadPlan plan = planReload(changed_, soundColorFilePath, musicPath);
    reloadStarted_ = quiet_.firstChange();
    changed_.clear();
    quiet_.clear();
    if (plan.effects || plan.scene) return reload(renderer, plan, frameTime, shown, moved);
    reloadStarted_.reset();
  }
  if (loop_ && frameTime >= loop_->end) return moveTo(renderer, loop_->start, true, shown, moved);
  if (paused_) std::this_thread::sleep_for(pausedFrameInterval);
  return 0;
}

int32_t AuthoringSession::reload(Renderer& renderer, const ReloadPlan& plan, float frameTime, SteppedFrames& shown, bool& moved) {
  bool rebuild = plan.scene;
  if (plan.effects) {
    if (recompileEffects(renderer) < 0) {
      effectsProblem_ = "shader files do not compile; the previous effects go on";
      os::debugOutput("The " + effectsProblem_ + ".\n");
      setTitleNote(renderer, effectsProblem_);
    } else {
      effectsProblem_.clear();
      rebuild = true;  // nodes take their effects when they are made
    }
  }
  if (!rebuild) {
    reloadStarted_.reset();
    return 0;
  }
  if (plan.soundSettings) start_ = rereadSceneStart();
  if (plan.soundSettings || plan.music) decodeSceneMusic(music_);
  reloadTime_ = frameTime;
  return moveTo(renderer, frameTime, true, shown, moved);
}

int32_t AuthoringSession::moveTo(Renderer& renderer, float time, bool rebuild, SteppedFrames& shown, bool& moved) {
  moved = true;
  const int32_t result =
      moveSceneTo(renderer.sceneTarget(), time, rebuild ? &start_ : nullptr, music_, shown, &worldBuilt_);
  if (paused_) holdMusic(true);  // the move plays the music on from the new time
  return result;
}

int32_t AuthoringSession::jump(Renderer& renderer, float frameTime, float time, bool rebuild, SteppedFrames& shown, bool& moved) {
  const int32_t result = moveTo(renderer, time, rebuild, shown, moved);
  if (result >= 0) say("Jumped from %.2f s to %.2f s (music at %.2f s).\n", frameTime, time, musicSeconds());
  return result;
}

void AuthoringSession::moveShown(Renderer& renderer) {
  if (!reloadStarted_) return;
  const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *reloadStarted_);
  reloadStarted_.reset();
  say("The scene was reloaded at %.2f s; its first frame was on screen %.0f ms after the change (the World was "
      "built in %.0f ms).\n",
      reloadTime_, took.count(), worldBuilt_);
  reportSceneCheck(renderer, effectsProblem_);
}

void AuthoringSession::togglePause(float frameTime) {
  paused_ = !paused_;
  holdMusic(paused_);
  say(paused_ ? "Paused at %.2f s (music at %.2f s).\n" : "Playing on from %.2f s (music at %.2f s).\n", frameTime,
      musicSeconds());
}

double AuthoringSession::musicSeconds() { return soundEngine != nullptr ? audio::musicPosition(*soundEngine) : -1.0; }

void AuthoringSession::holdMusic(bool held) {
  if (soundEngine == nullptr) return;
  // While held, the levels stay as they are: the silent output would otherwise bring the loudness
  // down and change the picture of a paused scene.
  if (held) {
    audio::setMixedOutputReceiver(*soundEngine, nullptr);
    audio::pauseMusic(*soundEngine);
  } else {
    audio::resumeMusic(*soundEngine);
    audio::setMixedOutputReceiver(*soundEngine, soundOutputReceiver);
  }
}

bool reportSceneCheck(Renderer& renderer, const std::string& effectsProblem) {
  const std::vector<Finding> findings = checkScene();
  std::size_t errors = 0;
  const Finding* firstError = nullptr;
  for (const Finding& finding : findings) {
    os::debugOutput(formatFinding(finding) + "\n");
    if (finding.severity != Severity::error) continue;
    if (firstError == nullptr) firstError = &finding;
    ++errors;
  }
  std::string note = effectsProblem;
  if (note.empty() && firstError != nullptr) {
    note = formatFinding(*firstError);
    if (errors > 1) note += " (and " + std::to_string(errors - 1) + " more)";
  }
  setTitleNote(renderer, note);
  return errors == 0;
}

}  // namespace glowmere
