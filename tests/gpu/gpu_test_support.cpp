/*
 * Keeps one software headless device and its context in statics shared by every GpuTest fixture.
 * SetUpTestSuite makes them when the first suite runs, and every later suite finds the device
 * already set and returns. A global test environment releases both after the last test of the
 * program. Each test's SetUp clears the context's state first. The helpers wrap each creation call
 * in an EXPECT and return Ref owners, so a failed creation marks the test failed but still hands
 * back an empty or partial result instead of stopping the test.
 */
#include "gpu_test_support.h"

#include <cstring>

#include "platform/gfx/device_creation.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {

// Null until the first SetUpTestSuite; shared by every suite of the program, not only one.
gfx::Device* GpuTest::device = nullptr;
gfx::DeviceContext* GpuTest::context = nullptr;

namespace {

// Googletest calls TearDown once, after all tests of the program, so the shared device lives
// across every suite.
class DeviceEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { GpuTest::releaseDevice(); }
};

// Registered during static initialisation, before main runs the tests; googletest takes ownership
// of the environment. The variable exists only for this side effect.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

}  // namespace

void GpuTest::SetUpTestSuite() {
  // Later suites reuse the device made by the first one.
  if (device != nullptr) return;
  const int32_t result = gfx::createHeadlessDevice(gfx::DriverType::Software, &device, &context);
  // ASSERT in a void static function only returns from it: the device stays null and the check in
  // SetUp then fails each test.
  ASSERT_GE(result, 0) << "no headless OpenGL 4.5 device";
}

void GpuTest::releaseDevice() {
  gfx::safeRelease(context);
  gfx::safeRelease(device);
}

void GpuTest::SetUp() {
  // Fails each test cleanly instead of crashing on a null context when the device could not be
  // made.
  ASSERT_NE(device, nullptr);
  // Drops shaders, views and buffers an earlier test left bound, so each test starts from the same
  // pipeline state.
  context->clearState();
}

Ref<gfx::ShaderCode> GpuTest::compile(const std::string& source, const char* entry, const char* profile) {
  gfx::ShaderCode* code = nullptr;
  std::string messages;
  // On failure the compiler's messages go into the failure text, and a null code is wrapped in an
  // empty Ref.
  const int32_t result = gfx::compileShaderSource(source, "test.fx", entry, profile, &code, messages);
  EXPECT_GE(result, 0) << entry << ": " << messages;
  return Ref<gfx::ShaderCode>(code);
}

Shaders GpuTest::shaders(const std::string& source, const char* vs, const char* gs, const char* ps) {
  Shaders set;
  set.vertexCode = compile(source, vs, "vs_5_0");
  gfx::VertexShader* vertex = nullptr;
  // A failed compile leaves vertex null instead of passing null code to the device.
  if (set.vertexCode) {
    EXPECT_GE(device->createVertexShader(set.vertexCode.get(), &vertex), 0);
  }
  set.vertex.reset(vertex);
  // A null or empty name means no geometry stage; set.geometry then stays empty.
  if (gs != nullptr && *gs != '\0') {
    Ref<gfx::ShaderCode> code = compile(source, gs, "gs_5_0");
    gfx::GeometryShader* geometry = nullptr;
    if (code) {
      EXPECT_GE(device->createGeometryShader(code.get(), &geometry), 0);
    }
    set.geometry.reset(geometry);
  }
  if (ps != nullptr && *ps != '\0') {
    Ref<gfx::ShaderCode> code = compile(source, ps, "ps_5_0");
    gfx::PixelShader* pixel = nullptr;
    if (code) {
      EXPECT_GE(device->createPixelShader(code.get(), &pixel), 0);
    }
    set.pixel.reset(pixel);
  }
  return set;
}

// All three stages are set, empty ones included, so a null geometry shader unbinds any geometry
// shader left from an earlier draw.
void GpuTest::bind(const Shaders& shaders) {
  context->vsSetShader(shaders.vertex.get());
  context->gsSetShader(shaders.geometry.get());
  context->psSetShader(shaders.pixel.get());
}

Target GpuTest::colorTarget(uint32_t width, uint32_t height, gfx::Format format) {
  Target target;
  // Width, height, one mip level, one array slice; both bind flags so a test can draw into it and
  // then sample it.
  const gfx::Texture2DDesc desc{width, height, 1, 1, format, gfx::bindRenderTarget | gfx::bindShaderResource, 0};
  gfx::Texture2D* texture = nullptr;
  EXPECT_GE(device->createTexture2D(desc, nullptr, &texture), 0);
  target.texture.reset(texture);
  gfx::RenderTargetView* rtv = nullptr;
  gfx::ShaderResourceView* srv = nullptr;
  // Without a texture no views are attempted, and the Target keeps null views.
  if (texture != nullptr) {
    EXPECT_GE(device->createRenderTargetView(texture, nullptr, &rtv), 0);
    EXPECT_GE(device->createShaderResourceView(texture, nullptr, &srv), 0);
  }
  target.targetView.reset(rtv);
  target.shaderView.reset(srv);
  return target;
}

Target GpuTest::depthTarget(uint32_t width, uint32_t height) {
  Target target;
  // Typeless storage lets the same texture take a D32_FLOAT depth view and an R32_FLOAT shader
  // view below.
  const gfx::Texture2DDesc desc{width,  height, 1, 1, gfx::Format::R32_TYPELESS,
                                gfx::bindDepthStencil | gfx::bindShaderResource, 0};
  gfx::Texture2D* texture = nullptr;
  EXPECT_GE(device->createTexture2D(desc, nullptr, &texture), 0);
  target.texture.reset(texture);
  gfx::DepthStencilView* dsv = nullptr;
  gfx::ShaderResourceView* srv = nullptr;
  if (texture != nullptr) {
    gfx::ViewDesc depthDesc;
    depthDesc.format = gfx::Format::D32_FLOAT;
    EXPECT_GE(device->createDepthStencilView(texture, &depthDesc, &dsv), 0);
    gfx::ViewDesc shaderDesc;
    shaderDesc.format = gfx::Format::R32_FLOAT;
    EXPECT_GE(device->createShaderResourceView(texture, &shaderDesc, &srv), 0);
  }
  target.depthView.reset(dsv);
  target.shaderView.reset(srv);
  return target;
}

Ref<gfx::Buffer> GpuTest::buffer(uint32_t bindFlags, const void* data, uint32_t size) {
  gfx::Buffer* buffer = nullptr;
  // Only passed when data is given; a null data pointer creates the buffer without initial
  // contents.
  const gfx::SubresourceData initial{data, 0, 0};
  EXPECT_GE(device->createBuffer(gfx::BufferDesc{size, bindFlags}, data != nullptr ? &initial : nullptr, &buffer), 0);
  return Ref<gfx::Buffer>(buffer);
}

void GpuTest::setViewport(float width, float height) {
  const gfx::Viewport viewport{0, 0, width, height, 0, 1};
  context->rsSetViewports(1, &viewport);
}

std::vector<float> GpuTest::readFloats(gfx::Resource* texture, uint32_t level, uint32_t slice) {
  std::vector<uint8_t> bytes = readBytes(texture, level, slice);
  // Byte count divided by four; any trailing bytes short of a float are dropped. A failed read
  // gives an empty vector.
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

std::vector<uint8_t> GpuTest::readBytes(gfx::Resource* texture, uint32_t level, uint32_t slice) {
  std::vector<uint8_t> bytes;
  // On failure the test is marked failed and the empty vector is returned.
  EXPECT_GE(gfx::readTexture(context, texture, level, slice, bytes), 0);
  return bytes;
}

}  // namespace glowmere::gpu_test
