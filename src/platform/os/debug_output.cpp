#include "platform/os/debug_output.h"

#include <cstdio>

namespace glowmere::os {

void debugOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace glowmere::os
