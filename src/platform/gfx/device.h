#pragma once

#include <cstdint>

#include "platform/gfx/object.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/states.h"
#include "platform/gfx/views.h"

namespace glowmere::gfx {

struct DeviceCore;

// How the device was obtained. Hardware: a GPU driver; Software: Mesa's software rasterizer;
// Reference: the last resort, a compatibility-profile context of the same version.
enum class DriverType { Hardware, Software, Reference };

// The capability level a device offers. Every device of this layer is an OpenGL 4.5 context,
// which guarantees everything of level 11.0 that the program uses.
enum class FeatureLevel { Level10_0, Level10_1, Level11_0 };

// Creates resources, views, states and shaders. Every create call returns a negative result on
// failure and leaves *out null; on success *out holds one reference for the caller.
class Device : public Object {
 public:
  int32_t createTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData, Texture2D** out);
  int32_t createTexture3D(const Texture3DDesc& desc, const SubresourceData* initialData, Texture3D** out);
  int32_t createBuffer(const BufferDesc& desc, const SubresourceData* initialData, Buffer** out);

  // A null desc views the whole resource in its own format.
  int32_t createShaderResourceView(Resource* resource, const ViewDesc* desc, ShaderResourceView** out);
  int32_t createRenderTargetView(Resource* resource, const ViewDesc* desc, RenderTargetView** out);
  int32_t createDepthStencilView(Resource* resource, const ViewDesc* desc, DepthStencilView** out);

  int32_t createSamplerState(const SamplerDesc& desc, SamplerState** out);
  int32_t createBlendState(const BlendDesc& desc, BlendState** out);
  int32_t createRasterizerState(const RasterizerDesc& desc, RasterizerState** out);
  int32_t createDepthStencilState(const DepthStencilDesc& desc, DepthStencilState** out);

  int32_t createVertexShader(const ShaderCode* code, VertexShader** out);
  int32_t createGeometryShader(const ShaderCode* code, GeometryShader** out);
  int32_t createPixelShader(const ShaderCode* code, PixelShader** out);
  // Fails when an input of the vertex shader compiled into code has no element with its semantic.
  int32_t createInputLayout(const InputElementDesc* elements, uint32_t count, const ShaderCode* code,
                            InputLayout** out);

  DriverType driverType() const { return driver; }
  FeatureLevel featureLevel() const { return FeatureLevel::Level11_0; }
  // The renderer's name as the driver gives it.
  const char* rendererName() const;

  DeviceCore& core() const { return *deviceCore; }

  // For tests of failure paths: the next `count` create calls go through and every one after
  // fails with resultOutOfMemory, as an exhausted device would, until this is called with -1.
  void limitCreations(int32_t count);

  Device(DeviceCore* core, DriverType driverType);
  ~Device() override;

 private:
  DeviceCore* deviceCore;
  DriverType driver;
  int32_t creationsLeft = -1;  // below zero: no limit

  bool creationRefused();
};

}  // namespace glowmere::gfx
