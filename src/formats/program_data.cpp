/*
 * Lists the data files shipped with the program and decides where a scene's file is read from. The
 * data folder is found once by walking up from the program's folder to a share/glowmere directory.
 * dataFileSource prefers the path as given, relative to the working folder, over the copy in that
 * folder, and dataFilePath turns the choice into the path to open.
 */
#include "formats/program_data.h"

#include <array>
#include <system_error>

#include "platform/os/program_location.h"

namespace glowmere {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 24> dataFiles = {
    "EnvGeometry.fx",         "LpvInjectColor.fx",     "LpvInjectGeom.fx",      "LpvPropagation.fx",
    "LpvRender.fx",           "PostAmbientGlow.fx",    "PostBlurGlow.fx",       "PostGenVSM.fx",
    "PostGenVSMCM.fx",        "PostLight.fx",          "PostReduce.fx",         "PostShadow.fx",
    "PostShadowCM.fx",        "PostTone.fx",           "Sprite.fx",             "StandardGeometry.fx",
    "Water.fx",               "textures/bloom.png",    "textures/gaussKernel3.png", "textures/halo.png",
    "textures/ssaoRndTex.png", "textures/sun.png",     "textures/w_distortion1.png", "textures/w_normalmap.png",
};

bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

std::span<const std::string_view> programDataFiles() { return dataFiles; }

fs::path dataFolderAbove(const fs::path& programFolder) {
  if (programFolder.empty()) return {};
  // The search starts at the program folder's parent: /opt/x/bin tries /opt/x/share/glowmere, then
  // /opt/share/glowmere, then /share/glowmere, and gives up at the root.
  for (fs::path folder = programFolder.parent_path();; folder = folder.parent_path()) {
    const fs::path candidate = folder / "share" / "glowmere";
    std::error_code error;
    if (fs::is_directory(candidate, error)) return candidate;
    if (folder == folder.root_path() || folder.empty()) return {};
  }
}

const fs::path& programDataFolder() {
  static const fs::path folder = dataFolderAbove(os::programFolder());
  return folder;
}

DataFileSource dataFileSource(const std::string& path, const fs::path& dataFolder) {
  // An error from exists counts as absence, so a path that cannot be checked falls through to the
  // data folder or to missing.
  if (isThere(path)) return DataFileSource::sceneFolder;
  if (!dataFolder.empty() && isThere(dataFolder / path)) return DataFileSource::programData;
  return DataFileSource::missing;
}

std::string dataFilePath(const std::string& path, const fs::path& dataFolder) {
  return dataFileSource(path, dataFolder) == DataFileSource::programData ? (dataFolder / path).string() : path;
}

std::string dataFilePath(const std::string& path) { return dataFilePath(path, programDataFolder()); }

}  // namespace glowmere
