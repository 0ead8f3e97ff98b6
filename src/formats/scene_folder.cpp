#include "formats/scene_folder.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "platform/os/debug_output.h"

namespace glowmere {

namespace {

namespace fs = std::filesystem;

// The absolute path with symbolic links followed as far as it exists, the rest as written.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  // Not normalised before: "link/.." leads where the link's target's parent is, as when opened.
  const fs::path absolute = fs::absolute(path, error);
  if (error) return path.lexically_normal();
  const fs::path result = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : result;
}

bool isInside(const fs::path& file, const fs::path& folder) {
  const fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string whereOutsideSceneFolder(const std::string& path) {
  const fs::path file = resolved(path);
  return isInside(file, resolved(".")) ? std::string() : file.string();
}

void noteFileOutsideSceneFolder(const std::string& path) {
  const std::string where = whereOutsideSceneFolder(path);
  std::error_code error;
  // A file that is not there is not read; its reader says so.
  if (where.empty() || !fs::exists(where, error)) return;
  static std::mutex guard;
  static std::set<std::string, std::less<>> noted;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!noted.insert(where).second) return;
  }
  os::debugOutput("reading " + path + " from outside the scene folder: " + where + "\n");
}

std::string sceneFileIdentity(const std::string& path) {
  // Made absolute first, so that a path whose folders do not exist either comes out the same
  // however it is written ("a/b" and "./a//b").
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal().string() : canonical.string();
}

}  // namespace glowmere
