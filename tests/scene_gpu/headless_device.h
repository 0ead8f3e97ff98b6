#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gpu/create_device.h"
#include "gpu/device_globals.h"
#include "platform/gfx/readback.h"

namespace glowmere {

// The program's device, made headless (no window) once for the whole test program.
class HeadlessDevice : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_GE(createDevice(), 0); }
  void TearDown() override { releaseDevice(); }
};

inline std::vector<float> readFloats(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readTexture(immediateContext, texture, level, slice, bytes), 0);
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

}  // namespace glowmere
