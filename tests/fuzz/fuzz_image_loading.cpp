// Any bytes as an image file, decoded as a texture's pixels are: the header checked against the
// limits first, then the pixels read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/gfx/image_loader.h"
#include "platform/gfx/result.h"

using namespace glowmere;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeFile("image", std::string_view(reinterpret_cast<const char*>(data), size));
  gfx::ImagePixels image;
  if (gfx::decodeImageFile("image", image) >= 0) {
    if (!gfx::withinImageLimits(image.width, image.height)) __builtin_trap();
    // Every pixel is there: the last one is read.
    const std::size_t last = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4 - 1;
    volatile uint8_t byte = image.pixels.get()[last];
    (void)byte;
  }
  return 0;
}
