#pragma once

#include <filesystem>
#include <system_error>

namespace glowmere {

// Makes a folder the process's working directory for the life of the object, as the program runs
// in its data folder (the scene, shader and texture paths are relative to it), and goes back to
// the directory before at the end.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace glowmere
