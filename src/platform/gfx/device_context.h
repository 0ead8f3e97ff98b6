#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/format.h"
#include "platform/gfx/object.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/states.h"
#include "platform/gfx/views.h"

namespace glowmere::gfx {

struct DeviceCore;
struct ContextState;

enum class PrimitiveTopology { Undefined, PointList, LineList, LineStrip, TriangleList, TriangleStrip };

// Area of the render targets that clip space maps to; (0, 0) is the top-left corner.
struct Viewport {
  float topLeftX = 0.0f;
  float topLeftY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float minDepth = 0.0f;
  float maxDepth = 1.0f;
};

enum ClearFlag : uint32_t { clearDepth = 1, clearStencil = 2 };

inline constexpr uint32_t constantBufferSlotCount = 14;
inline constexpr uint32_t shaderResourceSlotCount = 128;
inline constexpr uint32_t samplerSlotCount = 16;
inline constexpr uint32_t vertexBufferSlotCount = 16;
inline constexpr uint32_t viewportSlotCount = 16;

// The immediate context. Everything set on it stays set until it is set again or clearState
// resets it; the state is applied to the GPU when a draw needs it. Objects bound here are not
// kept alive by the binding: releasing a bound object unbinds it.
class DeviceContext : public Object {
 public:
  // Unbinds every shader, buffer, view, sampler and state, and sets the topology to undefined.
  void clearState();

  void iaSetInputLayout(InputLayout* layout);
  void iaSetPrimitiveTopology(PrimitiveTopology topology);
  void iaSetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers, const uint32_t* strides,
                          const uint32_t* offsets);
  // format is R16_UINT or R32_UINT.
  void iaSetIndexBuffer(Buffer* buffer, Format format, uint32_t offset);

  void vsSetShader(VertexShader* shader);
  void gsSetShader(GeometryShader* shader);
  void psSetShader(PixelShader* shader);
  // There is no tessellation: the hull and domain stages are always empty.
  void hsSetShader(std::nullptr_t) {}
  void dsSetShader(std::nullptr_t) {}

  void vsSetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  void gsSetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  void psSetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  void vsSetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void gsSetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void psSetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void vsSetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);
  void gsSetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);
  void psSetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);

  void rsSetViewports(uint32_t count, const Viewport* viewports);
  // Null selects the default state (solid, back faces culled, clockwise front, depth clip on).
  void rsSetState(RasterizerState* state);

  // Binds count render-target views (slots count..7 become empty) and a depth view or null.
  void omSetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthView);
  // Null selects the default (no blending, all channels written). A null factor means (1, 1, 1, 1).
  // The sample mask only matters for multisampled targets, which the layer does not make; it is
  // kept but has no effect.
  void omSetBlendState(BlendState* state, const float* blendFactor, uint32_t sampleMask);
  // Null selects the default (depth test less, depth writes on, no stencil).
  void omSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef);

  // Clears regardless of any state set on the context.
  void clearRenderTargetView(RenderTargetView* view, const float color[4]);
  void clearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil);

  void draw(uint32_t vertexCount, uint32_t startVertex);
  void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);

  // Replaces the whole contents of a buffer (subresource 0) from data; textures: one subresource,
  // rows rowPitch bytes apart (0 = tightly packed).
  void updateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                         uint32_t depthPitch);
  // Fills every level below the view's most detailed one from it.
  void generateMips(ShaderResourceView* view);

  DeviceContext(DeviceCore* core);
  ~DeviceContext() override;

  DeviceCore& core() const { return *deviceCore; }
  ContextState& state() const { return *shadow; }

 private:
  bool prepareDraw();
  DeviceCore* deviceCore;
  ContextState* shadow;
};

}  // namespace glowmere::gfx
