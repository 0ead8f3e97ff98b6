// glowmere-inspect: start a scene as the player does, without a window or music, compute a number
// of update frames and print what they made of the World as JSON.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "anim/start_sound.h"
#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "inspect_options.h"
#include "music_frames.h"
#include "render/renderer.h"
#include "scene_report.h"

namespace {

int inspectScene(int argc, char** argv) {
  using namespace glowmere;
  using namespace glowmere::inspect;
  InspectOptions options;
  if (const std::optional<int> exitCode = parseInspectOptions(argc, argv, options)) return *exitCode;
  if (!options.sceneFolder.empty()) {
    std::error_code error;
    std::filesystem::current_path(options.sceneFolder, error);
    if (error) {
      std::cerr << "glowmere-inspect: cannot work in " << options.sceneFolder << ": " << error.message() << "\n";
      return 2;
    }
  }

  // The views are made for the render size at start-up, as the player's window gives it.
  Renderer renderer;
  setRenderSize(renderer, options.width, options.height);
  StartupFailure failure;
  if (!startHeadless(renderer, failure)) {
    std::cerr << "glowmere-inspect: " << describeStartupFailure(failure) << "\n";
    return 1;
  }
  if (glowmere::theWorld == nullptr) {
    std::fprintf(stderr, "glowmere-inspect: start-up made no World\n");
    stopHeadless(renderer);
    return 1;
  }
  SteppedFrames frames;
  std::string error;
  if (!options.music) {
    frames = stepUpdateFrames(options.frames, options.delta, options.levels);
  } else if (!stepMusicFrames(musicPath, options.frames, options.delta, frames, error)) {
    std::cerr << "glowmere-inspect: the music " << musicPath << " cannot be decoded: " << error << "\n";
    stopHeadless(renderer);
    return 1;
  }
  const std::string report = reportScene(*glowmere::theWorld, frames, renderer.width, renderer.height).dump(2);
  stopHeadless(renderer);
  std::cout << report << "\n";
  return 0;
}

}  // namespace

// No scene ends the tool without a word: what it cannot go on with is said, with exit code 1.
int main(int argc, char** argv) {
  try {
    return inspectScene(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "glowmere-inspect: " << error.what() << "\n";
    return 1;
  }
}
