#pragma once

#include <cstdint>
#include <span>

namespace glowmere {

struct StartupStep {
  const char* name;
  int32_t (*run)();
};

// The program's start-up steps in the order they run.
std::span<const StartupStep> programStartupSteps();

// Runs the steps in order. At the first negative result it runs teardown and returns that result,
// with the step's name in `failedStep` when given; otherwise it returns 0.
int32_t startUp(std::span<const StartupStep> steps, const char** failedStep = nullptr);

}  // namespace glowmere
