#include "app/startup_report.h"

#include <cstdio>
#include <system_error>

#include "scene/scene_setup.h"

namespace glowmere {

namespace {

namespace fs = std::filesystem;

// A scene's folder is one with scene/root.txt. The shader files and frame textures come with the
// program (formats/program_data.h): a folder without them is still a whole scene's.
bool holdsScene(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / sceneRootFile, error);
}

}  // namespace

std::string describeFailedStartup(const char* step, int32_t result, const fs::path& folder) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  std::string text = std::string("glowmere: start-up failed in ") + (step != nullptr ? step : "?") + " (result " +
                     code + ").\n";
  if (holdsScene(folder)) return text + "The messages before this one say why.\n";
  text += folder.string() + " is not a scene's folder: it has no scene/root.txt.\n";
  text += "Start glowmere in a scene's folder, or name it: glowmere SCENE_DIR (see glowmere --help).\n";
  return text;
}

}  // namespace glowmere
