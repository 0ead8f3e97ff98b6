#include "app/startup.h"

#include "anim/start_sound.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "gpu/create_device.h"
#include "gpu/frame_resources.h"
#include "render/renderer_setup.h"
#include "scene/scene_setup.h"

namespace glowmere {

namespace {

constexpr StartupStep startupSteps[] = {
    {"createDevice", &createDevice},
    {"createFrameResources", &createFrameResources},
    {"startUpdateThread", &startUpdateThread},
    {"setupScene", &setupScene},
    {"startSound", &startSound},
};

}  // namespace

std::span<const StartupStep> programStartupSteps() { return startupSteps; }

int32_t startUp(std::span<const StartupStep> steps, const char** failedStep) {
  for (const StartupStep& step : steps) {
    const int32_t result = step.run();
    if (result < 0) {
      if (failedStep != nullptr) *failedStep = step.name;
      teardown();
      return result;
    }
  }
  return 0;
}

}  // namespace glowmere
