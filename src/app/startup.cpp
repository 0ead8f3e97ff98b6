/*
 * Runs the player's start-up as an ordered list of named steps. startUp goes through any such list
 * and stops at the first negative result. It then names the failed step and tears down what was
 * made.
 */
#include "app/startup.h"

#include <filesystem>
#include <system_error>

#include "anim/start_sound.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "platform/gfx/result.h"
#include "render/renderer_setup.h"
#include "scene/scene_setup.h"

namespace glowmere {

namespace {

constexpr StartupStep startupSteps[] = {
    {"findSceneRoot", &findSceneRoot},
    {"createDevice", &createRendererDevice},
    {"createFrameResources", &createFrameResources},
    {"startUpdateThread", [](Renderer&) { return startUpdateThread(); }},
    {"setupScene", [](Renderer& renderer) { return setupScene(renderer.sceneTarget()); }},
    {"startSound", [](Renderer&) { return startSound(); }},
};

}  // namespace

int32_t findSceneRoot(Renderer&) {
  std::error_code error;
  // A missing file, a folder or a filesystem error all give resultFileNotFound; with the
  // error_code overload the query does not throw.
  return std::filesystem::is_regular_file(sceneRootFile, error) ? gfx::resultOk : gfx::resultFileNotFound;
}

std::span<const StartupStep> programStartupSteps() { return startupSteps; }

int32_t startUp(Renderer& renderer, std::span<const StartupStep> steps, const char** failedStep) {
  for (const StartupStep& step : steps) {
    const int32_t result = step.run(renderer);
    if (result < 0) {
      // failedStep may be null when the caller needs no name; teardown runs after a failure in any
      // step.
      if (failedStep != nullptr) *failedStep = step.name;
      teardown(renderer);
      return result;
    }
  }
  return 0;
}

}  // namespace glowmere
