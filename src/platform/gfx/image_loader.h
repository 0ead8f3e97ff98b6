#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/views.h"

namespace glowmere::gfx {

// Loads an image file (PNG, JPEG, BMP, TGA) as an R8G8B8A8_UNORM texture with a full, generated
// mip chain and returns a shader-resource view of it; the view holds the only reference to the
// texture. A file that cannot be opened gives resultFileNotFound, one that cannot be decoded
// resultInvalidData; *view is then null.
int32_t createShaderResourceViewFromFile(Device* device, const char* path, ShaderResourceView** view);

}  // namespace glowmere::gfx
