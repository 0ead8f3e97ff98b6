#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace glowmere {

// A fresh folder under the system's temporary directory, removed with everything in it at the end
// of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glowmere-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(root_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path(const std::string& relative) const { return (root_ / relative).string(); }

  // Writes a file (creating its folders) and returns its path.
  std::string write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace glowmere
