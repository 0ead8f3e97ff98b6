#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace glowmere::tools {

// An 8-bit RGBA image built from channel values in 0..1; alpha is always opaque.
class Image {
 public:
  Image(int width, int height) : width_(width), height_(height), texels_(static_cast<size_t>(width * height) * 4, 255) {}

  void set(int x, int y, double r, double g, double b) {
    uint8_t* texel = &texels_[(static_cast<size_t>(y) * width_ + x) * 4];
    texel[0] = toByte(r);
    texel[1] = toByte(g);
    texel[2] = toByte(b);
  }

  bool writePng(const std::string& path) const;

 private:
  static uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

  int width_;
  int height_;
  std::vector<uint8_t> texels_;
};

}  // namespace glowmere::tools
