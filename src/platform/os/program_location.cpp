/*
 * Takes the executable's folder from the /proc/self/exe link, giving empty on error or a relative
 * target.
 */
#include "platform/os/program_location.h"

#include <filesystem>
#include <system_error>

namespace glowmere::os {

std::string programFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  return executable.parent_path().string();
}

}  // namespace glowmere::os
