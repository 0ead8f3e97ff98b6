/*
 * runProgram makes the window, runs the scene check in authoring mode, then the start-up steps,
 * and on success runs the message loop; the window is destroyed on every path after it was made.
 * runMessageLoop decodes the music and scene start only when an option needs them, works out the
 * show end, and moves to the start time first. It then builds the director: an authoring session
 * or a loop director, wrapped by a show-end director when there is an end. One frame runs per idle
 * turn until a quit message or a negative frame result.
 */
#include "app/entry.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "anim/start_sound.h"
#include "app/authoring_session.h"
#include "app/exit_codes.h"
#include "app/frame_timer.h"
#include "app/frame_turn.h"
#include "app/scene_seek.h"
#include "app/show_end.h"
#include "app/startup.h"
#include "app/startup_report.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "app/window_procedure.h"
#include "platform/os/debug_output.h"
#include "platform/os/message_box.h"
#include "platform/os/window.h"
#include "render/renderer.h"
#include "render/renderer_setup.h"
#include "render/window_title.h"

namespace glowmere {

namespace {

constexpr const char* windowClassName = "Glowmere";
constexpr const char* windowTitle = "Glowmere";

// Pending messages are all handled before the next frame; a frame runs whenever none is waiting.
int runMessageLoop(Renderer& renderer, const PlayerOptions& options) {
  FrameClock clock;
  std::vector<int16_t> music;
  std::optional<SceneLoop> loop;
  SceneStart start;
  // Without authoring, a start time, a loop or ending with the music, the music stays empty and
  // the start stays default-constructed.
  if (options.watch || options.from > 0.0f || options.loopEnd.has_value() || options.endWithMusic) {
    start = keepSceneStart();
    decodeSceneMusic(music);
  }
  std::optional<float> end;
  // Start-up has already run here, so a refused end still tears the renderer down before
  // returning.
  if (std::string why; !findShowEnd(options, music, end, why)) {
    os::debugOutput("glowmere: " + why + "\n");
    teardown(renderer);
    return exitCommandLine;
  }
  FrameTimer timer;
  // The move happens before the timer starts, so the clock resumes from the frame shown at the
  // start time.
  if (options.from > 0.0f || options.loopEnd.has_value()) {
    SteppedFrames shown;
    moveSceneTo(renderer.sceneTarget(), options.from, nullptr, music, shown);
    resumeFrameClock(clock, timer, shown);
  }
  // The loop keeps a pointer to `music`, which lives until this function returns.
  if (options.loopEnd) loop = SceneLoop{options.from, *options.loopEnd, &music};
  std::unique_ptr<SceneDirector> director;
  if (options.watch) {
    auto session = std::make_unique<AuthoringSession>(music, loop, std::move(start));
    session->start();
    setKeyReceiver(renderer.window, session.get());
    director = std::move(session);
  } else if (loop) {
    director = std::make_unique<LoopDirector>(*loop, std::move(start));
  }
  // Wraps whichever director was made, or none.
  if (end) director = std::make_unique<ShowEndDirector>(*end, std::move(director));
  // Started just before the first update frame is released, so the set-up above is not timed.
  timer.start();
  releaseFirstUpdateFrame();
  os::Message message;
  int exitCode = exitEnded;
  for (;;) {
    // Every waiting message is handled before the next frame runs.
    if (os::peekMessage(message)) {
      if (message.type == os::MessageType::Quit) {
        // The quit message's parameter is the exit code.
        exitCode = static_cast<int>(message.wParam);
        break;
      }
      os::dispatchMessage(message);
      continue;
    }
    if (const int32_t result = runFrameTurn(renderer, clock, timer, director.get()); result < 0) {
      char text[120];
      std::snprintf(text, sizeof text, "glowmere: the scene cannot be played on (result 0x%08X); the messages before "
                    "this one say why.\n", static_cast<unsigned>(result));
      os::debugOutput(text);
      exitCode = exitSceneFailed;
      break;
    }
  }
  // The key receiver is cleared while the session it points at still exists; the session is
  // destroyed when `director` leaves scope.
  teardown(renderer);
  setKeyReceiver(renderer.window, nullptr);
  return exitCode;
}

}  // namespace

int runProgram(const PlayerOptions& options) {
  Renderer renderer;
  startRenderScale(renderer, options.scale, options.width, options.height);
  renderer.presentInterval = options.vsync ? 1 : 0;
  // A person working on the scene reads messages on the terminal; a box would stop the loop.
  os::setMessageBoxesShown(!options.watch);
  renderer.authoringTitle = options.watch;
  os::WindowDescription description{windowClassName, windowTitle, options.width, options.height, &windowProc};
  description.fullscreen = options.fullscreen;
  std::string why;
  renderer.window = os::createMainWindow(description, &why);
  if (renderer.window == nullptr) {
    os::debugOutput("glowmere: " + why +
                    "\nThe player shows the scene in a window and needs a display for it; glowmere-capture renders "
                    "a scene without one.\n");
    return exitNoDisplay;
  }
  os::showWindow(renderer.window);

  int exitCode = exitSceneFailed;
  // Checked before start-up, which starts the music: the check takes its time before the scene's.
  if (options.watch) reportSceneCheck(renderer);
  const char* failedStep = nullptr;
  if (const int32_t started = startUp(renderer, programStartupSteps(), &failedStep); started >= 0) {
    exitCode = runMessageLoop(renderer, options);
  } else {
    std::error_code error;
    os::debugOutput(describeFailedStartup(failedStep, started, std::filesystem::current_path(error)));
  }

  // The pointer is cleared before the window it names is destroyed.
  renderer.window = nullptr;
  os::destroyMainWindow();
  return exitCode;
}

}  // namespace glowmere
