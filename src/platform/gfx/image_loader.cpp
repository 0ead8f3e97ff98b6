/*
 * Turns an image file into a mip-mapped RGBA8 texture view in three stages. openImage checks the
 * path and file size, screens the first bytes against refused formats and reads the header, so an
 * oversized image fails before any pixels are decoded. decodeImageFile then decodes the pixels to
 * four channels, and readImageSize stops after the header. decodeMipChain halves the decoded image
 * level by level on the processor, and createShaderResourceViewFromMipChain uploads those levels
 * into a new texture and wraps it in a view. createShaderResourceViewFromFile chains the last two;
 * any failing step returns its result and leaves the view null.
 */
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
  // A 16384 x 16384 image passes both side checks but has 2^28 pixels, four times maxImagePixels,
  // so it is refused; 8192 x 8192 is exactly 2^26 pixels and passes.
  return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
         static_cast<int64_t>(width) * height <= maxImagePixels;
}

// The pixels come from stbi_load_from_file, so they are freed with the decoder's own free function
// rather than with delete.
void ImagePixels::Release::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

namespace {

// Images are PNG, JPEG, BMP or TGA. The decoder knows more formats by their first bytes (PNM, PSD,
// PIC, HDR, GIF); those are refused before it sees them, since no scene needs them and its PNM
// reader crashes on some broken files.
bool hasRefusedSignature(std::FILE* file) {
  unsigned char head[16] = {};
  // A file shorter than 16 bytes yields fewer bytes, and count bounds the comparisons so that
  // unread (zeroed) bytes are never matched.
  const std::size_t count = std::fread(head, 1, sizeof head, file);
  // Rewinding makes the header read by stbi_info_from_file start at byte 0.
  std::rewind(file);
  auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
    // A signature longer than what was read cannot match, so a 1-byte file matches none of them.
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

}  // namespace

namespace {

// Opens an image file and reads its header, for decodeImageFile and readImageSize: null, with the
// result in `result`, when the file is refused or its stated size is beyond the limits.
std::FILE* openImage(const char* path, int& width, int& height, int32_t& result) {
  width = 0;
  height = 0;
  // Starting at resultInvalidData lets the refused-signature and failed-header paths below return
  // without setting the result themselves.
  result = resultInvalidData;
  if (path == nullptr) {
    result = resultInvalidArgument;
    return nullptr;
  }
  // The path must name a regular file within os::maxAssetFileBytes before it is opened; any reason
  // given is logged and reported as resultFileNotFound.
  const std::string why = os::whyNotReadable(path, os::maxAssetFileBytes);
  if (!why.empty()) {
    os::debugOutput(std::string("cannot read image ") + path + ": " + why + "\n");
    result = resultFileNotFound;
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    result = resultFileNotFound;
    return nullptr;
  }
  if (hasRefusedSignature(file)) {
    std::fclose(file);
    os::debugOutput(std::string("cannot read image ") + path + ": not a PNG, JPEG, BMP or TGA image\n");
    return nullptr;
  }
  int channels = 0;
  // The header is read first: an image whose stated size is beyond the limits is refused before
  // anything is allocated for its pixels.
  if (stbi_info_from_file(file, &width, &height, &channels) != 0 && withinImageLimits(width, height)) {
    result = resultOk;
    // The caller owns the returned handle and must close it.
    return file;
  }
  // Only a positive stated size is logged as beyond the limits; either way the result stays
  // resultInvalidData.
  if (width > 0 && height > 0) {
    os::debugOutput(std::string("cannot read image ") + path + ": " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels is beyond the limits\n");
  }
  std::fclose(file);
  // The sizes are reset so that callers see 0 x 0 on failure.
  width = 0;
  height = 0;
  return nullptr;
}

}  // namespace

int32_t decodeImageFile(const char* path, ImagePixels& image) {
  // Resetting first frees any earlier pixels and leaves image empty on every failure path.
  image = ImagePixels{};
  int width = 0;
  int height = 0;
  int32_t result = resultOk;
  std::FILE* file = openImage(path, width, height, result);
  if (file == nullptr) return result;
  int channels = 0;
  // Every image becomes four 8-bit channels; grey images repeat the grey in red, green and blue.
  image.pixels.reset(stbi_load_from_file(file, &width, &height, &channels, 4));
  // The file is closed whether or not decoding worked; a null pixel pointer means the pixel data
  // could not be decoded.
  std::fclose(file);
  if (image.pixels == nullptr) return resultInvalidData;
  image.width = width;
  image.height = height;
  return resultOk;
}

int32_t readImageSize(const char* path, int& width, int& height) {
  int32_t result = resultOk;
  // openImage already runs every check and zeroes the sizes on failure, so this function only has
  // to close the handle.
  std::FILE* file = openImage(path, width, height, result);
  if (file != nullptr) std::fclose(file);
  return result;
}

int32_t decodeMipChain(const char* path, MipChain& chain) {
  // Clearing before decoding keeps the chain empty on failure, since decodeImageFile also empties
  // top.
  chain.smaller.clear();
  const int32_t result = decodeImageFile(path, chain.top);
  if (result < 0) return result;
  int width = chain.top.width;
  int height = chain.top.height;
  const uint8_t* above = chain.top.pixels.get();
  while (width > 1 || height > 1) {
    // Each side halves with integer division until it reaches 1 and then stays at 1: a 5 x 3 image
    // gives 2 x 1, then 1 x 1, three levels in all. A 1 x 1 image never enters the loop.
    const int smallerWidth = width > 1 ? width / 2 : 1;
    const int smallerHeight = height > 1 ? height / 2 : 1;
    MipLevel level{smallerWidth, smallerHeight, std::vector<uint8_t>(static_cast<size_t>(smallerWidth) * smallerHeight * 4)};
    // A stride of 0 means tightly packed rows; the bytes are averaged as stored, and alpha is
    // filtered as an ordinary channel.
    stbir_resize_uint8_generic(above, width, height, 0, level.pixels.data(), smallerWidth, smallerHeight, 0, 4,
                               STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                               STBIR_COLORSPACE_LINEAR, nullptr);
    chain.smaller.push_back(std::move(level));
    // The pointer is taken after push_back, so it refers to the stored level's buffer, from which
    // the next level is filtered.
    above = chain.smaller.back().pixels.data();
    width = smallerWidth;
    height = smallerHeight;
  }
  return resultOk;
}

int32_t createShaderResourceViewFromMipChain(Device* device, const MipChain& chain, ShaderResourceView** view) {
  if (view == nullptr) return resultInvalidArgument;
  *view = nullptr;
  // *view is nulled before the other checks, so every failure leaves it null.
  if (device == nullptr || chain.empty()) return resultInvalidArgument;
  // The mip count is the chain's own level count; miscGenerateMips marks the texture so that
  // generateMips can later refill its chain from level 0.
  const Texture2DDesc desc{static_cast<uint32_t>(chain.top.width), static_cast<uint32_t>(chain.top.height),
                           static_cast<uint32_t>(chain.levelCount()), 1, Format::R8G8B8A8_UNORM,
                           bindShaderResource | bindRenderTarget, miscGenerateMips};
  Texture2D* texture = nullptr;
  int32_t result = device->createTexture2D(desc, nullptr, &texture);
  if (result < 0) return result;
  // The cast relies on the device creating GlTexture2D objects, whose GL name is then filled level
  // by level with direct-state-access uploads.
  const GLuint name = static_cast<GlTexture2D*>(texture)->name;
  glTextureSubImage2D(name, 0, 0, 0, chain.top.width, chain.top.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      chain.top.pixels.get());
  // smaller[i] goes to GL level i + 1, because level 0 is the top.
  for (size_t index = 0; index < chain.smaller.size(); ++index) {
    const MipLevel& level = chain.smaller[index];
    glTextureSubImage2D(name, static_cast<GLint>(index + 1), 0, 0, level.width, level.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, level.pixels.data());
  }
  result = device->createShaderResourceView(texture, nullptr, view);
  // Dropping the creator's reference leaves the view as the texture's only owner; if creating the
  // view failed, this release destroys the texture.
  texture->release();
  return result;
}

int32_t createShaderResourceViewFromFile(Device* device, const char* path, ShaderResourceView** view) {
  if (view == nullptr) return resultInvalidArgument;
  *view = nullptr;
  if (device == nullptr || path == nullptr) return resultInvalidArgument;
  // The chain is decoded in full before the device is touched.
  MipChain chain;
  const int32_t result = decodeMipChain(path, chain);
  if (result < 0) return result;
  return createShaderResourceViewFromMipChain(device, chain, view);
}

}  // namespace glowmere::gfx
