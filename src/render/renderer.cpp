/*
 * Rounds render sides up to their halves, e.g. 1023 gives ceil(511.5) = 512, and keeps the render
 * size unless it is empty.
 */
#include "render/renderer.h"

#include <cmath>

namespace glowmere {

uint32_t halfSide(uint32_t side) { return static_cast<uint32_t>(std::ceil(static_cast<float>(side) * 0.5f)); }

void setRenderSize(Renderer& renderer, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return;
  renderer.width = width;
  renderer.height = height;
}

}  // namespace glowmere
