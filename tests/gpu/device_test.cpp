// createDevice, the swap chain of a headless device and several devices in one process.
#include <cstdlib>
#include <cstring>

#include "app/engine_state.h"
#include "gpu/create_device.h"
#include "gpu_test_support.h"
#include "platform/gfx/device_creation.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {
namespace {

size_t count(const std::string& text, const std::string& word) {
  size_t found = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++found;
  return found;
}

// The "here" lines are for a debugger: a plain run (no tracer, GLOWMERE_DEBUGGER_OUTPUT unset)
// makes the device without a word on standard error.
TEST(CreateDevice, SaysNothingOnStandardErrorWithoutADebugger) {
  ASSERT_EQ(std::getenv("GLOWMERE_DEBUGGER_OUTPUT"), nullptr);
  GpuDevice gpu;
  testing::internal::CaptureStderr();
  const int32_t result = createDevice(gpu, nullptr, 64, 32);  // no window: the device is headless
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_GE(result, 0);
  EXPECT_EQ(output, "");
  releaseDevice(gpu);
  resetEngineState();
}

TEST(CreateDevice, TriesHardwareThenSoftwareAndSaysHereAfterEachAttempt) {
  GpuDevice gpu;
  // What a debugger would see: asked for through the environment.
  setenv("GLOWMERE_DEBUGGER_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  const int32_t result = createDevice(gpu, nullptr, 320, 200);  // no window: the device is headless
  const std::string output = testing::internal::GetCapturedStderr();
  unsetenv("GLOWMERE_DEBUGGER_OUTPUT");
  ASSERT_GE(result, 0) << output;
  ASSERT_NE(gpu.device, nullptr);
  // Hardware, then software, then the reference driver, until one is made; each attempt says
  // "here". On a machine with a hardware GL driver the first attempt succeeds; on one with only
  // Mesa's software rasterizer the hardware attempt fails and the software one succeeds. Either
  // way the renderer fits the driver type taken.
  const gfx::DriverType order[] = {gfx::DriverType::Hardware, gfx::DriverType::Software, gfx::DriverType::Reference};
  size_t taken = 0;  // the index of the driver type the device was made with
  while (taken < 3 && order[taken] != gpu.device->driverType()) ++taken;
  ASSERT_LT(taken, 3u) << "not one of the three driver types";
  EXPECT_EQ(count(output, "here\n"), taken + 1) << output;
  const std::string renderer = gpu.device->rendererName();
  EXPECT_TRUE(gfx::rendererFitsDriverType(renderer.c_str(), gpu.device->driverType())) << renderer;
  if (gpu.device->driverType() == gfx::DriverType::Software) {
    EXPECT_FALSE(gfx::rendererFitsDriverType(renderer.c_str(), gfx::DriverType::Hardware))
        << renderer << " would have been taken by the hardware attempt";
  }
  EXPECT_EQ(gpu.device->featureLevel(), gfx::FeatureLevel::Level11_0);
  ASSERT_NE(gpu.context, nullptr);
  ASSERT_NE(gpu.swapChain, nullptr);
  ASSERT_NE(gpu.backBufferView, nullptr);
  EXPECT_EQ(gpu.backBufferView->desc().format, gfx::Format::R8G8B8A8_UNORM_SRGB);
  const gfx::Viewport expected{0, 0, 320, 200, 0, 1};
  EXPECT_EQ(std::memcmp(&gpu.screenViewport, &expected, sizeof(expected)), 0);

  gfx::Texture2D* buffer = nullptr;
  ASSERT_GE(gpu.swapChain->getBuffer(0, &buffer), 0);
  EXPECT_EQ(buffer->desc().width, 320u);
  EXPECT_EQ(buffer->desc().height, 200u);
  EXPECT_EQ(gpu.backBufferView->resource(), buffer);
  buffer->release();
  EXPECT_GE(gpu.swapChain->present(0, 0), 0);

  releaseDevice(gpu);
  EXPECT_EQ(gpu.device, nullptr);
  EXPECT_EQ(gpu.context, nullptr);
  EXPECT_EQ(gpu.swapChain, nullptr);
  EXPECT_EQ(gpu.backBufferView, nullptr);
  releaseDevice(gpu);  // nothing left: nothing happens
  resetEngineState();
}

TEST(CreateDevice, EachDriverTypeAcceptsOnlyItsKindOfRenderer) {
  EXPECT_TRUE(gfx::rendererFitsDriverType("llvmpipe (LLVM 15.0.6, 256 bits)", gfx::DriverType::Software));
  EXPECT_FALSE(gfx::rendererFitsDriverType("llvmpipe (LLVM 15.0.6, 256 bits)", gfx::DriverType::Hardware));
  EXPECT_TRUE(gfx::rendererFitsDriverType("AMD Radeon RX 6600 (radeonsi)", gfx::DriverType::Hardware));
  EXPECT_FALSE(gfx::rendererFitsDriverType("AMD Radeon RX 6600 (radeonsi)", gfx::DriverType::Software));
  EXPECT_TRUE(gfx::rendererFitsDriverType("softpipe", gfx::DriverType::Reference));
  EXPECT_TRUE(gfx::rendererFitsDriverType("AMD Radeon RX 6600 (radeonsi)", gfx::DriverType::Reference));
}

class SwapChainTest : public GpuTest {};

TEST_F(SwapChainTest, BackBufferIsSrgbAndCannotBeResizedWhileReferenced) {
  gfx::Device* ownDevice = nullptr;
  gfx::DeviceContext* ownContext = nullptr;
  gfx::SwapChain* chain = nullptr;
  const gfx::SwapChainDesc desc{16, 8, gfx::Format::R8G8B8A8_UNORM_SRGB, 1};
  ASSERT_GE(gfx::createDeviceAndSwapChain(gfx::DriverType::Software, nullptr, desc, &ownDevice, &ownContext, &chain), 0);
  gfx::Texture2D* buffer = nullptr;
  ASSERT_GE(chain->getBuffer(0, &buffer), 0);
  gfx::RenderTargetView* view = nullptr;
  ASSERT_GE(ownDevice->createRenderTargetView(buffer, nullptr, &view), 0);

  // Linear clear colours are stored sRGB-encoded: 0.5 becomes 188, 0.2 becomes 124.
  const float grey[4] = {0.5f, 0.2f, 0.0f, 1.0f};
  ownContext->clearRenderTargetView(view, grey);
  std::vector<uint8_t> bytes;
  ASSERT_GE(gfx::readTexture(ownContext, buffer, 0, 0, bytes), 0);
  EXPECT_EQ(bytes[0], 188);
  EXPECT_EQ(bytes[1], 124);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);

  // The other device, made first, still works alongside this one.
  const Target other = colorTarget(1, 1, gfx::Format::R32_FLOAT);
  const float one[4] = {1, 0, 0, 0};
  context->clearRenderTargetView(other.targetView.get(), one);
  EXPECT_EQ(readFloats(other.texture.get()), std::vector<float>{1});

  EXPECT_EQ(chain->resizeBuffers(1, 32, 24, gfx::Format::R8G8B8A8_UNORM_SRGB, 0), gfx::resultInvalidCall);
  buffer->release();
  EXPECT_EQ(chain->resizeBuffers(1, 32, 24, gfx::Format::R8G8B8A8_UNORM_SRGB, 0), gfx::resultInvalidCall)
      << "the view still holds the buffer";
  view->release();
  EXPECT_GE(chain->resizeBuffers(1, 32, 24, gfx::Format::R8G8B8A8_UNORM_SRGB, 0), 0);
  ASSERT_GE(chain->getBuffer(0, &buffer), 0);
  EXPECT_EQ(buffer->desc().width, 32u);
  EXPECT_EQ(buffer->desc().height, 24u);
  buffer->release();
  EXPECT_LT(chain->getBuffer(1, &buffer), 0);

  chain->release();
  ownContext->release();
  ownDevice->release();
}

}  // namespace
}  // namespace glowmere::gpu_test
