#include "platform/gfx/image_loader.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"
#include "platform/os/regular_file.h"

namespace glowmere::gfx {

bool withinImageLimits(int width, int height) {
  return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
         static_cast<int64_t>(width) * height <= maxImagePixels;
}

void ImagePixels::Release::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

namespace {

// Images are PNG, JPEG, BMP or TGA. The decoder knows more formats by their first bytes (PNM, PSD,
// PIC, HDR, GIF); those are refused before it sees them, since no scene needs them and its PNM
// reader crashes on some broken files.
bool hasRefusedSignature(std::FILE* file) {
  unsigned char head[16] = {};
  const std::size_t count = std::fread(head, 1, sizeof head, file);
  std::rewind(file);
  auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
    if (bytes.size() > count) return false;
    std::size_t i = 0;
    for (const unsigned char byte : bytes) {
      if (head[i++] != byte) return false;
    }
    return true;
  };
  return startsWith({'P', '5'}) || startsWith({'P', '6'}) || startsWith({'8', 'B', 'P', 'S'}) ||
         startsWith({0x53, 0x80, 0xF6, 0x34}) || startsWith({'#', '?'}) || startsWith({'G', 'I', 'F', '8'});
}

// Uploads the image as level 0 and each smaller level as the one above it halved with a box
// filter (each texel the mean of the 2 x 2 above it), which is what the driver's own mipmap
// generation computes; done here on the processor, since a software driver draws every level of
// every texture as a pass of its own, which made mipmap generation the largest part of loading
// a scene's images.
void uploadWithMipChain(GLuint texture, const ImagePixels& image) {
  int width = image.width;
  int height = image.height;
  glTextureSubImage2D(texture, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.get());
  std::vector<uint8_t> above(image.pixels.get(), image.pixels.get() + static_cast<size_t>(width) * height * 4);
  std::vector<uint8_t> level;
  for (GLint index = 1; width > 1 || height > 1; ++index) {
    const int smallerWidth = width > 1 ? width / 2 : 1;
    const int smallerHeight = height > 1 ? height / 2 : 1;
    level.resize(static_cast<size_t>(smallerWidth) * smallerHeight * 4);
    stbir_resize_uint8_generic(above.data(), width, height, 0, level.data(), smallerWidth, smallerHeight, 0, 4,
                               STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                               STBIR_COLORSPACE_LINEAR, nullptr);
    glTextureSubImage2D(texture, index, 0, 0, smallerWidth, smallerHeight, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    above.swap(level);
    width = smallerWidth;
    height = smallerHeight;
  }
}

}  // namespace

int32_t decodeImageFile(const char* path, ImagePixels& image) {
  image = ImagePixels{};
  if (path == nullptr) return resultInvalidArgument;
  const std::string why = os::whyNotReadable(path, os::maxAssetFileBytes);
  if (!why.empty()) {
    os::debugOutput(std::string("cannot read image ") + path + ": " + why + "\n");
    return resultFileNotFound;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return resultFileNotFound;
  if (hasRefusedSignature(file)) {
    std::fclose(file);
    os::debugOutput(std::string("cannot read image ") + path + ": not a PNG, JPEG, BMP or TGA image\n");
    return resultInvalidData;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The header is read first: an image whose stated size is beyond the limits is refused before
  // anything is allocated for its pixels.
  if (stbi_info_from_file(file, &width, &height, &channels) != 0 && withinImageLimits(width, height)) {
    // Every image becomes four 8-bit channels; grey images repeat the grey in red, green and blue.
    image.pixels.reset(stbi_load_from_file(file, &width, &height, &channels, 4));
  } else if (width > 0 && height > 0) {
    os::debugOutput(std::string("cannot read image ") + path + ": " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels is beyond the limits\n");
  }
  std::fclose(file);
  if (image.pixels == nullptr) return resultInvalidData;
  image.width = width;
  image.height = height;
  return resultOk;
}

int32_t createShaderResourceViewFromFile(Device* device, const char* path, ShaderResourceView** view) {
  if (view == nullptr) return resultInvalidArgument;
  *view = nullptr;
  if (device == nullptr || path == nullptr) return resultInvalidArgument;
  ImagePixels image;
  int32_t result = decodeImageFile(path, image);
  if (result < 0) return result;

  const Texture2DDesc desc{static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), 0, 1,
                           Format::R8G8B8A8_UNORM, bindShaderResource | bindRenderTarget, miscGenerateMips};
  Texture2D* texture = nullptr;
  result = device->createTexture2D(desc, nullptr, &texture);
  if (result >= 0) {
    uploadWithMipChain(static_cast<GlTexture2D*>(texture)->name, image);
    result = device->createShaderResourceView(texture, nullptr, view);
    texture->release();
  }
  return result;
}

}  // namespace glowmere::gfx
