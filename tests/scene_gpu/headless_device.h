#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gpu/create_device.h"
#include "gpu/draw_context.h"
#include "platform/gfx/readback.h"

namespace glowmere {

// The program's device, made headless (no window) once for the whole test program.
inline GpuDevice& headlessGpu() {
  static GpuDevice gpu;
  return gpu;
}

// The headless device's graphics device: what the tests make targets, meshes and views on.
inline gfx::Device& testDevice() { return *headlessGpu().device; }

// What the scene passes draw through: the headless device, with no shared frame objects.
inline DrawContext headlessDraw() {
  static const FrameResources noFrameObjects;
  return {&headlessGpu(), &noFrameObjects};
}

class HeadlessDevice : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_GE(createDevice(headlessGpu(), nullptr, 1024, 768), 0); }
  void TearDown() override { releaseDevice(headlessGpu()); }
};

inline std::vector<float> readFloats(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readTexture(headlessGpu().context, texture, level, slice, bytes), 0);
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

}  // namespace glowmere
