// glowmere-new DIR: writes a minimal scene into DIR (made when missing, refused when not empty)
// that plays at once and passes glowmere-check: an eye with a moving camera, a ground, one mesh,
// one spot light, the sound colour and eight seconds of generated music. The shader files and the
// frame textures come with the program.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "new_options.h"
#include "new_scene.h"

namespace {

int makeNewScene(int argc, char** argv) {
  using namespace glowmere::newscene;
  CLI::App app;
  std::string folder;
  describeNewCommandLine(app, folder);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "glowmere-new: " << error.what() << "\n" << app.help();
    return 2;
  }
  if (const std::string why = whyFolderIsRefused(folder); !why.empty()) {
    std::cerr << "glowmere-new: " << why << "\n";
    return 2;
  }
  if (const std::string why = writeSceneFiles(folder, newSceneFiles()); !why.empty()) {
    std::cerr << "glowmere-new: " << why << "\n";
    return 1;
  }
  std::cout << "A new scene is in " << folder << ". Play it with: glowmere " << folder << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return makeNewScene(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "glowmere-new: " << error.what() << "\n";
    return 1;
  }
}
