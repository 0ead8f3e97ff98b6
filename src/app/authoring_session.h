#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_turn.h"
#include "app/reload_plan.h"
#include "app/scene_seek.h"
#include "app/window_procedure.h"
#include "platform/os/folder_watch.h"

namespace glowmere {

// The player's authoring mode, for a person at the keyboard working on the scene in the working
// folder. Between frames it reloads what changed on disk (the World built anew at the current
// scene time, the effects compiled anew) and carries out the keys: Space pauses and resumes
// (picture and music), Left and Right jump 5 s back and forward, Home restarts, R reloads
// everything by hand. Messages go to standard error, never to boxes: each reload, pause, resume
// and jump is reported there with the scene time and the music's; the title shows the scene
// time and a short note of the last problem until a reload finds none.
class AuthoringSession : public SceneDirector, public KeyReceiver {
 public:
  // `music` is the decoded music the moves take their loudness from (kept up to date on
  // reloads); with `loop`, the section is played over and over as without authoring. Every
  // rebuild starts from `start` (read anew when the sound colour file changes).
  AuthoringSession(std::vector<int16_t>& music, std::optional<SceneLoop> loop, SceneStart start);

  // Starts watching the working folder.
  void start();
  // A key pressed in the window (its virtual key code).
  void keyPressed(uint64_t key) override;

  int32_t direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) override;
  void moveShown(Renderer& renderer) override;
  bool paused() const override { return paused_; }

 private:
  enum class Request { none, jumpBack, jumpForward, restart, reload };

  int32_t reload(Renderer& renderer, const ReloadPlan& plan, float frameTime, SteppedFrames& shown, bool& moved);
  int32_t moveTo(Renderer& renderer, float time, bool rebuild, SteppedFrames& shown, bool& moved);
  // A move asked for by a key, from the frame at `frameTime`; says where it went.
  int32_t jump(Renderer& renderer, float frameTime, float time, bool rebuild, SteppedFrames& shown, bool& moved);
  // How far the music has played, in seconds; negative without music.
  static double musicSeconds();
  void togglePause(float frameTime);
  void holdMusic(bool held);

  std::vector<int16_t>& music_;
  std::optional<SceneLoop> loop_;
  SceneStart start_;
  os::FolderWatch watch_;
  std::vector<std::string> changed_;
  QuietPeriod quiet_;
  Request request_ = Request::none;
  bool paused_ = false;
  bool pauseRequested_ = false;
  // A reload's start (its first change, or the key) until its frame is on screen.
  std::optional<std::chrono::steady_clock::time_point> reloadStarted_;
  float reloadTime_ = 0.0f;
  double worldBuilt_ = 0.0;  // milliseconds the last rebuild of the World took
  std::string effectsProblem_;
};

// Runs the scene checker on the working folder and prints its findings on standard error; the
// renderer's title note becomes `effectsProblem` or else the first error (or nothing). False on
// errors.
bool reportSceneCheck(Renderer& renderer, const std::string& effectsProblem = {});

}  // namespace glowmere
