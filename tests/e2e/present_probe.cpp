// A window whose back buffer holds a known picture, presented over and over until the window is
// closed: the top-left quarter red, the rest a blue of linear value 0.5 (stored sRGB-encoded as
// 188). Used by present_upright.sh to check that present shows the back buffer upright. The title
// becomes "Glowmere present probe" once the picture has been presented.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/gfx/device_creation.h"
#include "platform/gfx/shader_compiler.h"
#include "platform/os/window.h"

namespace {

using namespace glowmere;

// The window and the back buffer are both 256 by 128, so the red top-left quarter is 128 by 64
// pixels.
constexpr uint32_t width = 256;
constexpr uint32_t height = 128;

// When the window is destroyed, this posts a quit message with code 0, which the main loop reads
// as Quit and returns as the exit code. Every message, including Destroy, returns 0.
long procedure(os::Window*, const os::Message& message) {
  if (message.type == os::MessageType::Destroy) os::postQuitMessage(0);
  return 0;
}

// The vertex shader builds one triangle from vertex ids alone, with no vertex buffer. Id 0 gives
// uv (0,0) and clip (-1,1); id 1 gives (2,0) and (3,1); id 2 gives (0,2) and (-1,-3). That
// triangle covers the whole -1..1 square, so it fills whatever viewport it is drawn into, and the
// pixel shader paints it opaque red.
constexpr const char* source = R"(
float4 VS(uint id : SV_VertexID) : SV_Position {
  float2 uv = float2((id << 1) & 2, id & 2);
  return float4(uv * float2(2, -2) + float2(-1, 1), 0, 1);
}
float4 PS() : SV_Target { return float4(1, 0, 0, 1); }
)";

// Compiles the named entry of the shared source for the profile and creates a shader of type T
// through the given Device member. On a compile failure it prints the compiler messages and
// returns null. The create result is not checked, so a failed creation also leaves null, which
// main tests before drawing.
template <class T>
T* compiled(gfx::Device* device, const char* entry, const char* profile,
            int32_t (gfx::Device::*create)(const gfx::ShaderCode*, T**)) {
  gfx::ShaderCode* code = nullptr;
  std::string messages;
  if (gfx::compileShaderSource(source, "probe.fx", entry, profile, &code, messages) < 0) {
    std::fprintf(stderr, "%s", messages.c_str());
    return nullptr;
  }
  T* shader = nullptr;
  (device->*create)(code, &shader);
  code->release();
  return shader;
}

}  // namespace

int main() {
  const os::WindowDescription description{"GlowmereProbe", "Glowmere present probe (starting)", width, height,
                                          &procedure};
  os::Window* window = os::createMainWindow(description);
  if (window == nullptr) return 2;
  os::showWindow(window);

  gfx::Device* device = nullptr;
  gfx::DeviceContext* context = nullptr;
  gfx::SwapChain* swapChain = nullptr;
  int32_t result = -1;
  // Tries the hardware driver, then software, then reference, and stops at the first that
  // succeeds; result keeps the last attempt's code.
  for (gfx::DriverType type : {gfx::DriverType::Hardware, gfx::DriverType::Software, gfx::DriverType::Reference}) {
    result = gfx::createDeviceAndSwapChain(type, window, gfx::SwapChainDesc{width, height}, &device, &context,
                                           &swapChain);
    if (result >= 0) break;
  }
  // Exit codes: 2 means no window, 3 no device, 4 no target view or shader, and 1 means the
  // 60-second deadline passed without a quit message.
  if (result < 0) return 3;
  gfx::Texture2D* buffer = nullptr;
  gfx::RenderTargetView* view = nullptr;
  swapChain->getBuffer(0, &buffer);
  device->createRenderTargetView(buffer, nullptr, &view);
  // Only the render-target view is used after this point; the local buffer pointer is released
  // here.
  buffer->release();
  gfx::VertexShader* vertexShader = compiled(device, "VS", "vs_5_0", &gfx::Device::createVertexShader);
  gfx::PixelShader* pixelShader = compiled(device, "PS", "ps_5_0", &gfx::Device::createPixelShader);
  if (view == nullptr || vertexShader == nullptr || pixelShader == nullptr) return 4;

  const float blue[4] = {0, 0, 0.5f, 1};
  // The clear fills the whole back buffer blue before the draw, so everything outside the red
  // quarter stays blue.
  context->clearRenderTargetView(view, blue);
  context->vsSetShader(vertexShader);
  context->psSetShader(pixelShader);
  context->omSetRenderTargets(1, &view, nullptr);
  // The viewport is limited to the top-left 128 by 64, so the full-target triangle lands only in
  // that quarter.
  const gfx::Viewport topLeft{0, 0, width / 2.0f, height / 2.0f, 0, 1};
  context->rsSetViewports(1, &topLeft);
  context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
  context->draw(3, 0);

  swapChain->present(0, 0);
  // The title changes only after the first present, so a watcher can wait for this title before
  // checking the window.
  os::setWindowTitle(window, "Glowmere present probe");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int exitCode = 1;
  // Pending messages are handled first; the loop presents only when the queue is empty, roughly
  // every 20 ms, for at most 60 seconds.
  while (std::chrono::steady_clock::now() < deadline) {
    os::Message message;
    if (os::peekMessage(message)) {
      if (message.type == os::MessageType::Quit) {
        exitCode = static_cast<int>(message.wParam);
        break;
      }
      os::dispatchMessage(message);
      continue;
    }
    // Nothing is drawn inside the loop; each present shows whatever the back buffer holds.
    swapChain->present(0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Bindings are cleared first, then objects are released in the reverse order of their creation.
  context->clearState();
  pixelShader->release();
  vertexShader->release();
  view->release();
  swapChain->release();
  context->release();
  device->release();
  os::destroyMainWindow();
  return exitCode;
}
