#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/views.h"

namespace glowmere::gfx {

// The largest image loaded: at most 16384 pixels a side (the largest texture the device makes) and
// 64 Mi pixels in all (256 MiB of decoded pixels).
inline constexpr int maxImageSide = 16384;
inline constexpr int64_t maxImagePixels = int64_t{1} << 26;

// Whether an image of this size is loaded.
bool withinImageLimits(int width, int height);

// The pixels of a decoded image: width × height pixels of four 8-bit channels (red, green, blue,
// alpha), rows from the top.
struct ImagePixels {
  struct Release {
    void operator()(uint8_t* pixels) const;
  };
  int width = 0;
  int height = 0;
  std::unique_ptr<uint8_t, Release> pixels;
};

// Decodes an image file into `image`, with the checks and results of
// createShaderResourceViewFromFile below; `image` is empty on failure.
int32_t decodeImageFile(const char* path, ImagePixels& image);

// The size an image file's header states, read with the checks of decodeImageFile but without
// decoding the pixels; a size beyond the limits fails as it does there. Width and height are 0 on
// failure.
int32_t readImageSize(const char* path, int& width, int& height);

// One level of a texture: width × height pixels of four 8-bit channels, rows from the top.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// An image with its full chain of smaller levels down to 1 x 1, each level the one above it halved
// with a box filter (each texel the mean of the texels it covers: the 2 x 2 above it where a side
// halves exactly), which is what a driver's own mipmap generation computes. It is made on the
// processor, so that it can be made on any thread: a software driver draws every level of every
// texture as a pass of its own.
struct MipChain {
  ImagePixels top;                // level 0, as decoded
  std::vector<MipLevel> smaller;  // levels 1 and on
  bool empty() const { return top.pixels == nullptr; }
  size_t levelCount() const { return empty() ? 0 : 1 + smaller.size(); }
};

// Decodes an image file and makes its mip chain; the checks and results are those of
// createShaderResourceViewFromFile below, and the chain is empty on failure. Needs no device.
int32_t decodeMipChain(const char* path, MipChain& chain);

// An R8G8B8A8_UNORM texture holding the chain, and a shader-resource view of it that holds the
// only reference to the texture.
int32_t createShaderResourceViewFromMipChain(Device* device, const MipChain& chain, ShaderResourceView** view);

// Loads an image file (PNG, JPEG, BMP, TGA) as an R8G8B8A8_UNORM texture with a full, generated
// mip chain and returns a shader-resource view of it; the view holds the only reference to the
// texture. A file that cannot be opened, is no regular file or is larger than
// os::maxAssetFileBytes gives resultFileNotFound; one that cannot be decoded or whose header
// states a size beyond the limits above gives resultInvalidData (the header is read before
// anything is allocated for the pixels); *view is then null.
int32_t createShaderResourceViewFromFile(Device* device, const char* path, ShaderResourceView** view);

}  // namespace glowmere::gfx
