#pragma once

#include <cstdint>
#include <span>

#include "render/renderer.h"

namespace glowmere {

struct StartupStep {
  const char* name;
  int32_t (*run)(Renderer& renderer);
};

// The first start-up step of the player and the tools: a folder without scene/root.txt is no
// scene's folder, and start-up ends there (resultFileNotFound) before a device or a window is made.
// The shader files and frame textures do not decide it: the program brings its own.
int32_t findSceneRoot(Renderer& renderer);

// The program's start-up steps in the order they run.
std::span<const StartupStep> programStartupSteps();

// Runs the steps in order with the renderer. At the first negative result it runs teardown and
// returns that result, with the step's name in `failedStep` when given; otherwise it returns 0.
int32_t startUp(Renderer& renderer, std::span<const StartupStep> steps, const char** failedStep = nullptr);

}  // namespace glowmere
