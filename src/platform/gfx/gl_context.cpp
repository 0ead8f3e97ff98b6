/*
 * Decides whether an OpenGL renderer string suits a requested driver type by searching it for
 * names of known software rasterizers.
 */
#include "platform/gfx/gl_context.h"

#include <cstring>

namespace glowmere::gfx {

bool isSoftwareRenderer(const char* renderer) {
  if (renderer == nullptr) return false;
  // A case-sensitive substring search, so any renderer string containing "llvmpipe" counts as
  // software.
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (std::strstr(renderer, name) != nullptr) return true;
  }
  return false;
}

bool rendererFitsDriverType(const char* renderer, DriverType driverType) {
  switch (driverType) {
    case DriverType::Hardware: return !isSoftwareRenderer(renderer);
    case DriverType::Software: return isSoftwareRenderer(renderer);
    case DriverType::Reference: return true;
  }
  return false;
}

}  // namespace glowmere::gfx
