#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/object.h"
#include "platform/gfx/result.h"

namespace glowmere {

// A constant buffer and the wrapper's copy of its contents, laid out exactly as the buffer (the
// shaders' float4 and row-major float4x4 members). The copy starts zeroed; writers change it and
// upload the whole of it.
template <class Contents>
struct ConstantBuffer {
  Contents mirror{};
  gfx::Buffer* buffer = nullptr;
  // The context uploads go through, as given to create.
  gfx::DeviceContext* context = nullptr;

  // A buffer of the mirror's size for constant-buffer binding, without initial data, on `device`;
  // uploads go through `context`.
  int32_t create(gfx::Device* device, gfx::DeviceContext* uploadContext) {
    context = uploadContext;
    if (device == nullptr) return gfx::resultFail;
    const gfx::BufferDesc desc{static_cast<uint32_t>(sizeof(Contents)), gfx::bindConstantBuffer};
    return device->createBuffer(desc, nullptr, &buffer);
  }

  // Replaces the buffer's whole contents with the mirror.
  void upload() const { context->updateSubresource(buffer, 0, &mirror, 0, 0); }

  void release() { gfx::safeRelease(buffer); }
};

}  // namespace glowmere
