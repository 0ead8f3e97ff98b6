#include "app/entry.h"

#include <string>
#include <vector>

#include "anim/start_sound.h"
#include "app/frame_timer.h"
#include "app/frame_turn.h"
#include "app/scene_seek.h"
#include "app/startup.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "app/window_procedure.h"
#include "core/globals.h"
#include "platform/audio/music_decoder.h"
#include "platform/math/matrix.h"
#include "platform/os/debug_output.h"
#include "platform/os/window.h"

namespace glowmere {

namespace {

constexpr const char* windowClassName = "Glowmere";
constexpr const char* windowTitle = "Glowmere";

// The decoded music, for a player that starts later than 0 or loops: the frames it computes to get
// there take their loudness from it. Empty (silence) when the music cannot be decoded.
std::vector<int16_t> decodeMusicForSeeking() {
  std::vector<int16_t> music;
  std::string error;
  if (!audio::decodeMusicFile(musicPath, music, error)) {
    os::debugOutput("The frames before the first one shown are computed in silence: " + error + "\n");
  }
  return music;
}

// Pending messages are all handled before the next frame; a frame runs whenever none is waiting.
int runMessageLoop(const PlayerOptions& options) {
  FrameClock clock;
  std::vector<int16_t> music;
  SceneLoop loop;
  const bool seeking = options.from > 0.0f || options.loopEnd.has_value();
  if (seeking) {
    keepSceneStart();
    music = decodeMusicForSeeking();
    SteppedFrames shown;
    moveSceneTo(options.from, false, music, shown);
    resumeFrameClock(clock, shown);
    loop = {options.from, options.loopEnd.value_or(0.0f), &music};
  }
  FrameTimer timer;
  timer.start();
  releaseFirstUpdateFrame();
  os::Message message;
  for (;;) {
    if (os::peekMessage(message)) {
      if (message.type == os::MessageType::Quit) break;
      os::dispatchMessage(message);
      continue;
    }
    if (runFrameTurn(clock, timer, options.loopEnd ? &loop : nullptr) < 0) {
      teardown();
      return 0;
    }
  }
  teardown();
  return static_cast<int>(message.wParam);
}

}  // namespace

int runProgram(const PlayerOptions& options) {
  identityMatrix = math::matrixIdentity();
  clientWidth = options.width;
  clientHeight = options.height;
  presentInterval = options.vsync ? 1 : 0;
  os::WindowDescription description{windowClassName, windowTitle, clientWidth, clientHeight, &windowProc};
  description.fullscreen = options.fullscreen;
  mainWindowHandle = os::createMainWindow(description);
  if (mainWindowHandle == nullptr) return 0;
  os::showWindow(mainWindowHandle);

  int exitCode = 0;
  if (startUp(programStartupSteps()) >= 0) exitCode = runMessageLoop(options);

  mainWindowHandle = nullptr;
  os::destroyMainWindow();
  return exitCode;
}

}  // namespace glowmere
