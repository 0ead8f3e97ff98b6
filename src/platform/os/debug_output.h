#pragma once

#include <string_view>

namespace glowmere::os {

// Text for whoever watches the program run: written to standard error as it stands.
void debugOutput(std::string_view text);

}  // namespace glowmere::os
