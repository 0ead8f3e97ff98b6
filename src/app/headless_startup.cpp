#include "app/headless_startup.h"

#include <cstdio>

#include "anim/start_sound.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "render/renderer_setup.h"
#include "scene/scene_setup.h"

namespace glowmere {

namespace {

// What starting the update thread does to the shared frame state, without the thread: the first
// frame goes into slot 0 with times 0 and 0.
int32_t prepareFrameSlots(Renderer&) {
  resetFrameSlots();
  return 0;
}

// The sound colour keys and the music file's name as the player reads them; no engine is opened
// and nothing plays.
int32_t readSoundColors(Renderer&) {
  readSoundSettings();
  return 0;
}

struct Step {
  const char* name;
  int32_t (*run)(Renderer& renderer);
};

constexpr Step steps[] = {
    {"createDevice", &createRendererDevice},   {"createFrameResources", &createFrameResources},
    {"prepareFrameSlots", &prepareFrameSlots}, {"setupScene", [](Renderer& renderer) { return setupScene(renderer.sceneTarget()); }},
    {"readSoundColors", &readSoundColors},
};

}  // namespace

bool startHeadless(Renderer& renderer, StartupFailure& failure) {
  renderer.window = nullptr;
  for (const Step& step : steps) {
    const int32_t result = step.run(renderer);
    if (result < 0) {
      failure = {step.name, result};
      stopHeadless(renderer);
      return false;
    }
  }
  return true;
}

std::string describeStartupFailure(const StartupFailure& failure) {
  char result[16];
  std::snprintf(result, sizeof result, "0x%08X", static_cast<unsigned>(failure.result));
  return std::string("start-up failed in ") + (failure.step != nullptr ? failure.step : "?") + " (result " + result +
         "); is this a scene's working folder, with scene/root.txt?";
}

void stopHeadless(Renderer& renderer) { releaseGpuResources(renderer); }

}  // namespace glowmere
