#pragma once

#include <string>

namespace glowmere::os {

// The folder that holds the running program's executable (from /proc/self/exe, symbolic links
// followed), as an absolute path; empty when the system does not say.
std::string programFolder();

}  // namespace glowmere::os
