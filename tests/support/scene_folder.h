#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "working_folder.h"

namespace glowmere {

// A file or folder of the source tree, given by its path from the tree's top.
std::filesystem::path sourcePath(const std::string& relative);

// A fresh temporary folder laid out as the program's working folder: the fixture folder's files
// (when one is given), the program's shader files (shaders/*.fx) and the demo's textures
// (textures/) linked in beside them where the fixture has no file of that name, then `files`
// written over them (path relative to the folder -> contents). It is removed with everything in it
// at the end.
class SceneFolder {
 public:
  explicit SceneFolder(const std::filesystem::path& fixture = {}, const std::map<std::string, std::string>& files = {});
  ~SceneFolder();
  SceneFolder(const SceneFolder&) = delete;
  SceneFolder& operator=(const SceneFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes a file, creating its folders. A linked file is replaced, never written through: the
  // source tree's shader files and textures stay as they are.
  void write(const std::string& relative, const std::string& text) const;
  void remove(const std::string& relative) const;
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

// A scene folder that is the working directory while it lives.
class WorkingSceneFolder : public SceneFolder {
 public:
  explicit WorkingSceneFolder(const std::filesystem::path& fixture = {},
                              const std::map<std::string, std::string>& files = {})
      : SceneFolder(fixture, files), inFolder_(root()) {}

 private:
  InFolder inFolder_;
};

}  // namespace glowmere
