/*
 * Picks the user's cache folder from the environment, accepting only absolute paths; a relative
 * value falls through to the next choice.
 */
#include "platform/os/cache_folder.h"

#include <cstdlib>

namespace glowmere::os {

std::string userCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return cache;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

}  // namespace glowmere::os
