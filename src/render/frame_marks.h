#pragma once

#include "render/renderer.h"

namespace glowmere {

// Calls the renderer's framePassMark when one is set.
inline void markFramePass(const Renderer& renderer, const char* group) {
  if (renderer.framePassMark != nullptr) renderer.framePassMark(group);
}

}  // namespace glowmere
