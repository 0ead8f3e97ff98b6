/*
 * Declares the device-neutral descriptions of sampler, blend, rasterizer and depth-stencil state,
 * each with a default for every field, and the state classes that keep one description apiece.
 * Each state class copies its description when constructed and hands it back unchanged through
 * desc(). The constructors are protected, so only derived classes can create these objects. The GL
 * conversion reads these descriptions field by field.
 */
#pragma once

#include <cstdint>
#include <limits>

#include "platform/gfx/object.h"

namespace glowmere::gfx {

enum class Filter {
  MinMagMipPoint,
  MinMagPointMipLinear,
  MinPointMagLinearMipPoint,
  MinPointMagMipLinear,
  MinLinearMagMipPoint,
  MinLinearMagPointMipLinear,
  MinMagLinearMipPoint,
  MinMagMipLinear,
  Anisotropic,
  ComparisonMinMagMipPoint,
  ComparisonMinMagMipLinear,
};

enum class AddressMode { Wrap, Mirror, Clamp, Border, MirrorOnce };

enum class ComparisonFunc { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

struct SamplerDesc {
  Filter filter = Filter::MinMagMipLinear;
  AddressMode addressU = AddressMode::Clamp;
  AddressMode addressV = AddressMode::Clamp;
  AddressMode addressW = AddressMode::Clamp;
  float mipLodBias = 0.0f;
  uint32_t maxAnisotropy = 1;
  ComparisonFunc comparisonFunc = ComparisonFunc::Never;
  float borderColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The default level-of-detail range spans the whole float range, so no mip level is excluded
  // until minLod or maxLod is narrowed.
  float minLod = -std::numeric_limits<float>::max();
  float maxLod = std::numeric_limits<float>::max();
};

enum class Blend {
  Zero,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestAlpha,
  InvDestAlpha,
  DestColor,
  InvDestColor,
  SrcAlphaSat,
  BlendFactor,
  InvBlendFactor,
};

enum class BlendOp { Add, Subtract, RevSubtract, Min, Max };

// Each flag is a single bit, so flags combine by OR. colorWriteAll is all four bits (1 + 2 + 4 + 8
// = 15) and is each target's default write mask.
enum ColorWriteFlag : uint8_t {
  colorWriteRed = 1,
  colorWriteGreen = 2,
  colorWriteBlue = 4,
  colorWriteAlpha = 8,
  colorWriteAll = 15,
};

struct RenderTargetBlendDesc {
  bool blendEnable = false;
  // The defaults One, Zero and Add give source*1 + destination*0, so a target with blending turned
  // on but these factors writes the source colour unchanged.
  Blend srcBlend = Blend::One;
  Blend destBlend = Blend::Zero;
  BlendOp blendOp = BlendOp::Add;
  Blend srcBlendAlpha = Blend::One;
  Blend destBlendAlpha = Blend::Zero;
  BlendOp blendOpAlpha = BlendOp::Add;
  uint8_t renderTargetWriteMask = colorWriteAll;
};

// BlendDesc holds this many targets, and the GL blend conversion fills exactly this many GL
// targets.
inline constexpr uint32_t maxRenderTargets = 8;

// Without independent blending every target uses renderTarget[0].
struct BlendDesc {
  bool alphaToCoverageEnable = false;
  bool independentBlendEnable = false;
  RenderTargetBlendDesc renderTarget[maxRenderTargets];
};

enum class FillMode { Wireframe, Solid };
enum class CullMode { None, Front, Back };

struct RasterizerDesc {
  FillMode fillMode = FillMode::Solid;
  // Back-face culling, together with frontCounterClockwise false, makes clockwise triangles the
  // front faces and culls counter-clockwise ones by default.
  CullMode cullMode = CullMode::Back;
  bool frontCounterClockwise = false;
  // A whole-number bias that becomes float GL offset units. A nonzero value here or in
  // slopeScaledDepthBias turns polygon offset on.
  int32_t depthBias = 0;
  float depthBiasClamp = 0.0f;
  float slopeScaledDepthBias = 0.0f;
  // Setting this to false becomes GL depth clamping rather than clipping.
  bool depthClipEnable = true;
  bool scissorEnable = false;
  bool multisampleEnable = false;
  bool antialiasedLineEnable = false;
};

enum class DepthWriteMask { Zero, All };
enum class StencilOp { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };

struct DepthStencilOpDesc {
  StencilOp stencilFailOp = StencilOp::Keep;
  StencilOp stencilDepthFailOp = StencilOp::Keep;
  StencilOp stencilPassOp = StencilOp::Keep;
  // By default the test always passes and every operation keeps the stored value, so enabling
  // stencil with default faces leaves the stencil buffer unchanged.
  ComparisonFunc stencilFunc = ComparisonFunc::Always;
};

struct DepthStencilDesc {
  bool depthEnable = true;
  DepthWriteMask depthWriteMask = DepthWriteMask::All;
  ComparisonFunc depthFunc = ComparisonFunc::Less;
  bool stencilEnable = false;
  // Both masks default to all eight bits, so tests and writes use the whole stencil value.
  uint8_t stencilReadMask = 0xFF;
  uint8_t stencilWriteMask = 0xFF;
  DepthStencilOpDesc frontFace;
  DepthStencilOpDesc backFace;
};

class SamplerState : public Object {
 public:
  const SamplerDesc& desc() const { return description; }

 protected:
  explicit SamplerState(const SamplerDesc& desc) : description(desc) {}
  SamplerDesc description;
};

class BlendState : public Object {
 public:
  const BlendDesc& desc() const { return description; }

 protected:
  explicit BlendState(const BlendDesc& desc) : description(desc) {}
  BlendDesc description;
};

class RasterizerState : public Object {
 public:
  const RasterizerDesc& desc() const { return description; }

 protected:
  explicit RasterizerState(const RasterizerDesc& desc) : description(desc) {}
  RasterizerDesc description;
};

class DepthStencilState : public Object {
 public:
  const DepthStencilDesc& desc() const { return description; }

 protected:
  explicit DepthStencilState(const DepthStencilDesc& desc) : description(desc) {}
  DepthStencilDesc description;
};

}  // namespace glowmere::gfx
