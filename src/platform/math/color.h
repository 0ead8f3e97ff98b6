#pragma once

namespace glowmere::math {

// A linear RGBA colour, four single-precision components.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

}  // namespace glowmere::math
