// glowmere-new DIR: writes a minimal scene into DIR (made when missing, refused when not empty)
// that plays at once and passes glowmere-check: an eye with a moving camera, a ground, one mesh,
// one spot light, the sound colour and eight seconds of generated music. The shader files and the
// frame textures come with the program.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "new_scene.h"

namespace {

int makeNewScene(int argc, char** argv) {
  using namespace glowmere::newscene;
  CLI::App app(
      "Writes a new scene into DIR that plays at once and passes glowmere-check: scene/root.txt with\n"
      "an eye whose camera moves, a ground, a shape and a spot light, their spec files, the sound\n"
      "colour (general/soundcolor.txt), the meshes and 8 seconds of music (sound/music.wav). Each\n"
      "text file begins with a comment line saying what it is. DIR is made when missing; a DIR that\n"
      "is not empty is refused. Play it with: glowmere DIR",
      "glowmere-new");
  std::string folder;
  app.add_option("DIR", folder, "the new scene's folder")->required();
  app.set_version_flag("--version", "glowmere-new " GLOWMERE_VERSION);
  app.footer("Exit codes: 0 the scene is written; 1 a file could not be written; 2 a wrong command line, or\n"
             "DIR exists and is no empty folder.");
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
