#include "platform/gfx/image_loader.h"

#include <stb/stb_image.h>

#include <cstdio>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/result.h"

namespace glowmere::gfx {

int32_t createShaderResourceViewFromFile(Device* device, const char* path, ShaderResourceView** view) {
  if (view == nullptr) return resultInvalidArgument;
  *view = nullptr;
  if (device == nullptr || path == nullptr) return resultInvalidArgument;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return resultFileNotFound;
  int width = 0;
  int height = 0;
  int channels = 0;
  // Every image becomes four 8-bit channels; grey images repeat the grey in red, green and blue.
  stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 4);
  std::fclose(file);
  if (pixels == nullptr) return resultInvalidData;

  const Texture2DDesc desc{static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0, 1,
                           Format::R8G8B8A8_UNORM, bindShaderResource | bindRenderTarget, miscGenerateMips};
  Texture2D* texture = nullptr;
  int32_t result = device->createTexture2D(desc, nullptr, &texture);
  if (result >= 0) {
    auto* gl = static_cast<GlTexture2D*>(texture);
    glTextureSubImage2D(gl->name, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateTextureMipmap(gl->name);
    result = device->createShaderResourceView(texture, nullptr, view);
    texture->release();
  }
  stbi_image_free(pixels);
  return result;
}

}  // namespace glowmere::gfx
