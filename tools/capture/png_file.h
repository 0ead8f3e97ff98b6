#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace glowmere::capture {

// Writes `bytes` as the file `name` in the open folder `folder` (a descriptor), replacing what was
// there, and checks every step, the closing included (where some file systems first report that
// the data did not fit). On a failure the cut file is removed and `error` names the file (`shown`
// is the folder's name for it) and the reason. Allocates nothing unless it fails.
bool writeWholeFile(int folder, const char* name, std::span<const uint8_t> bytes, const std::string& shown,
                    std::string& error);

}  // namespace glowmere::capture
