// glowmere-inspect: start a scene as the player does, without a window or music, compute a number
// of update frames and print what they made of the World as JSON.
#include <cstdio>
#include <iostream>
#include <span>
#include <string>

#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "inspect_options.h"
#include "scene_report.h"

int main(int argc, char** argv) {
  using namespace glowmere;
  using namespace glowmere::inspect;
  std::string error;
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  const std::optional<InspectOptions> options = parseInspectOptions(arguments, error);
  if (!options) {
    std::cerr << "glowmere-inspect: " << error << "\n" << inspectUsage;
    return 2;
  }
  if (options->help) {
    std::cout << inspectUsage;
    return 0;
  }

  StartupFailure failure;
  if (!startHeadless(failure)) {
    std::cerr << "glowmere-inspect: " << describeStartupFailure(failure) << "\n";
    return 1;
  }
  if (glowmere::theWorld == nullptr) {
    std::fprintf(stderr, "glowmere-inspect: start-up made no World\n");
    stopHeadless();
    return 1;
  }
  const SteppedFrames frames = stepUpdateFrames(options->frames, options->delta, options->levels);
  const std::string report = reportScene(*glowmere::theWorld, frames).dump(2);
  stopHeadless();
  std::cout << report << "\n";
  return 0;
}
