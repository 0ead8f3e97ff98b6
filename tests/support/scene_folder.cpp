/*
 * Builds the temporary folders that tests use as the program's working folder. `mkdtemp` makes a
 * unique folder; then the fixture is copied in, shader and texture files from the source tree are
 * linked in where the fixture has no file of that name, and the given files are written last.
 * `write` removes any existing file before writing, so a link into the source tree is replaced and
 * never written through. The destructor removes the whole folder and ignores errors.
 */
#include "scene_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace glowmere {

namespace fs = std::filesystem;

// The source tree's top comes from the compile-time definition `GLOWMERE_SOURCE_DIR`.
fs::path sourcePath(const std::string& relative) { return fs::path(GLOWMERE_SOURCE_DIR) / relative; }

namespace {

// Links every file of `from` (with the extension, when one is given) into `to`, except where `to`
// already has a file of that name.
void linkFiles(const fs::path& from, const fs::path& to, const std::string& extension) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (!extension.empty() && entry.path().extension() != extension) continue;
    const fs::path link = to / entry.path().filename();
    // `symlink_status` looks at the name itself, so an existing link counts as present even when
    // its target is gone.
    if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(entry.path(), link);
  }
}

}  // namespace

SceneFolder::SceneFolder(const fs::path& fixture, const std::map<std::string, std::string>& files) {
  std::string pattern = (fs::temp_directory_path() / "glowmere-scene-XXXXXX").string();
  // `mkdtemp` replaces the X's in the string in place; if it fails, a filesystem error carrying
  // `errno` is thrown.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw fs::filesystem_error("cannot make a scene folder", pattern, std::error_code(errno, std::generic_category()));
  }
  root_ = pattern;
  // The fixture is copied before the links are made, so the fixture's own files take precedence.
  if (!fixture.empty()) fs::copy(fixture, root_, fs::copy_options::recursive);
  linkFiles(sourcePath("shaders"), root_, ".fx");
  linkFiles(sourcePath("demo/textures"), root_ / "textures", "");
  // The given files are written last, over both fixture files and links.
  for (const auto& [path, contents] : files) write(path, contents);
}

SceneFolder::~SceneFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void SceneFolder::write(const std::string& relative, const std::string& text) const {
  const fs::path file = root_ / relative;
  fs::create_directories(file.parent_path());
  // The old file or link is removed first, so the stream creates a new regular file.
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << text;
}

void SceneFolder::remove(const std::string& relative) const { fs::remove(root_ / relative); }

std::string SceneFolder::read(const std::string& relative) const {
  std::ifstream file(root_ / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace glowmere
