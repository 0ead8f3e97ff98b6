/*
 * Passes the RGBA texels to stb_image_write as a four-channel PNG with rows of width * 4 bytes; a
 * nonzero return means success.
 */
#include "texture_image.h"

#include <stb_image_write.h>

namespace glowmere::tools {

bool Image::writePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width_, height_, 4, texels_.data(), width_ * 4) != 0;
}

}  // namespace glowmere::tools
