#include "app/startup_report.h"

#include <cstdio>
#include <system_error>
#include <vector>

namespace glowmere {

namespace {

namespace fs = std::filesystem;

bool holdsShaderFile(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".fx") return true;
  }
  return false;
}

// What the folder lacks of a scene's folder, in words.
std::vector<std::string> missingSceneParts(const fs::path& folder) {
  std::vector<std::string> missing;
  std::error_code error;
  if (!fs::is_regular_file(folder / "scene" / "root.txt", error)) missing.emplace_back("no scene/root.txt");
  if (!holdsShaderFile(folder)) missing.emplace_back("no shader files (.fx)");
  if (!fs::is_directory(folder / "textures", error)) missing.emplace_back("no textures/ folder");
  return missing;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

std::string describeFailedStartup(const char* step, int32_t result, const fs::path& folder) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  std::string text = std::string("glowmere: start-up failed in ") + (step != nullptr ? step : "?") + " (result " +
                     code + ").\n";
  const std::vector<std::string> missing = missingSceneParts(folder);
  if (missing.empty()) return text + "The messages before this one say why.\n";
  // Without its root file a folder is no scene at all; without the rest it is an incomplete one.
  const bool noScene = missing.front() == "no scene/root.txt";
  text += folder.string() + (noScene ? " is not a scene's folder: it has " : " lacks part of a scene's folder: it has ") +
          joined(missing) + ".\n";
  text += "Start glowmere in a scene's folder, or name it: glowmere SCENE_DIR (see glowmere --help).\n";
  return text;
}

}  // namespace glowmere
