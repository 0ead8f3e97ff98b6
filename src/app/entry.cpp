#include "app/entry.h"

#include "app/frame_timer.h"
#include "app/frame_turn.h"
#include "app/startup.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "app/window_procedure.h"
#include "core/globals.h"
#include "platform/math/matrix.h"
#include "platform/os/window.h"

namespace glowmere {

namespace {

constexpr const char* windowClassName = "Glowmere";
constexpr const char* windowTitle = "Glowmere";

// Pending messages are all handled before the next frame; a frame runs whenever none is waiting.
int runMessageLoop() {
  FrameTimer timer;
  timer.start();
  releaseFirstUpdateFrame();
  FrameClock clock;
  os::Message message;
  for (;;) {
    if (os::peekMessage(message)) {
      if (message.type == os::MessageType::Quit) break;
      os::dispatchMessage(message);
      continue;
    }
    if (runFrameTurn(clock, timer) < 0) {
      teardown();
      return 0;
    }
  }
  teardown();
  return static_cast<int>(message.wParam);
}

}  // namespace

int runProgram() {
  identityMatrix = math::matrixIdentity();
  const os::WindowDescription description{windowClassName, windowTitle, clientWidth, clientHeight,
                                          &windowProc};
  mainWindowHandle = os::createMainWindow(description);
  if (mainWindowHandle == nullptr) return 0;
  os::showWindow(mainWindowHandle);

  int exitCode = 0;
  if (startUp(programStartupSteps()) >= 0) exitCode = runMessageLoop();

  mainWindowHandle = nullptr;
  os::destroyMainWindow();
  return exitCode;
}

}  // namespace glowmere
