#pragma once

#include <string>

namespace glowmere::os {

// The user's folder for files a program can make again: $XDG_CACHE_HOME when it is an absolute
// path, otherwise $HOME/.cache; empty when neither is set.
std::string userCacheFolder();

}  // namespace glowmere::os
