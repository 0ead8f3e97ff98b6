#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace glowmere::fuzz {

inline std::filesystem::path& scratchFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Moves the process into a fresh temporary folder (scene paths are relative to the working
// folder), removed again when the fuzzer exits.
inline void enterScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glowmere-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  scratchFolder() = pattern;
  std::filesystem::current_path(pattern);
  std::filesystem::create_directories("scene");
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
  });
}

inline void writeFile(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace glowmere::fuzz
