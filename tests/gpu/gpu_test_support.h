#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/readback.h"
#include "platform/gfx/shader_compiler.h"

namespace glowmere::gpu_test {

struct Releaser {
  void operator()(gfx::Object* object) const {
    if (object != nullptr) object->release();
  }
};
// Owns one reference to a graphics object.
template <class T>
using Ref = std::unique_ptr<T, Releaser>;

// A colour or depth texture with the views a test needs.
struct Target {
  Ref<gfx::Texture2D> texture;
  Ref<gfx::RenderTargetView> targetView;
  Ref<gfx::ShaderResourceView> shaderView;
  Ref<gfx::DepthStencilView> depthView;
};

struct Shaders {
  Ref<gfx::ShaderCode> vertexCode;
  Ref<gfx::VertexShader> vertex;
  Ref<gfx::GeometryShader> geometry;
  Ref<gfx::PixelShader> pixel;
};

// One headless device (Mesa's software rasterizer) for the whole test program; every test starts
// from a cleared context.
class GpuTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  // Releases the shared device (after the last test).
  static void releaseDevice();

  static gfx::Device* device;
  static gfx::DeviceContext* context;

 protected:
  void SetUp() override;

  // Compiles HLSL source; fails the test with the compiler's messages when it does not compile.
  static Ref<gfx::ShaderCode> compile(const std::string& source, const char* entry, const char* profile);
  // Vertex, optional geometry ("" for none) and pixel shaders from one source.
  static Shaders shaders(const std::string& source, const char* vs, const char* gs, const char* ps);
  static void bind(const Shaders& shaders);

  // A single-level colour texture usable as render target and shader resource.
  static Target colorTarget(uint32_t width, uint32_t height, gfx::Format format);
  // A depth texture (R32_TYPELESS) with a D32_FLOAT depth view and an R32_FLOAT shader view.
  static Target depthTarget(uint32_t width, uint32_t height);
  static Ref<gfx::Buffer> buffer(uint32_t bindFlags, const void* data, uint32_t size);
  static void setViewport(float width, float height);

  // The texels of one level and slice as floats (formats of 32-bit float channels) or bytes.
  static std::vector<float> readFloats(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0);
  static std::vector<uint8_t> readBytes(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0);
};

// A full-screen triangle from SV_VertexID, for passes that need no vertex buffer.
inline constexpr const char* fullScreenVertexShader = R"(
struct FullScreenOut { float4 position : SV_Position; float2 uv : TEXCOORD0; };
FullScreenOut FullScreenVS(uint id : SV_VertexID) {
  FullScreenOut o;
  o.uv = float2((id << 1) & 2, id & 2);
  o.position = float4(o.uv * float2(2, -2) + float2(-1, 1), 0.5, 1);
  return o;
}
)";

}  // namespace glowmere::gpu_test
