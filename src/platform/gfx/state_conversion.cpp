/*
 * Translates the device-neutral state descriptions into the GL enums and flags held in GlBlend,
 * GlRaster and GlDepthStencil. Small mappers turn each blend factor, blend equation, stencil
 * operation and comparison into its GL enum, with a fallback return after each switch for a value
 * outside the enumeration. The struct converters are built on those mappers. toGlComparison sits
 * outside the anonymous namespace, so code in other files can use it as well.
 */
#include "platform/gfx/device_core.h"

namespace glowmere::gfx {

namespace {

GLenum toGl(Blend blend) {
  switch (blend) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    // BlendFactor maps to GL's constant colour, so the factor is taken from the context's blend
    // colour, not from either render target.
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
  }
  return GL_ONE;
}

GLenum toGl(BlendOp op) {
  switch (op) {
    case BlendOp::Add: return GL_FUNC_ADD;
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
  }
  return GL_FUNC_ADD;
}

GLenum toGl(StencilOp op) {
  switch (op) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    // The saturating operations map to GL_INCR and GL_DECR, which clamp at the ends of the stencil
    // range. Incr and Decr map to the wrapping variants.
    case StencilOp::IncrSat: return GL_INCR;
    case StencilOp::DecrSat: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case StencilOp::Incr: return GL_INCR_WRAP;
    case StencilOp::Decr: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

// Packs one face's comparison and its fail, depth-fail and pass operations in the order
// GlStencilFace takes them.
GlStencilFace toGl(const DepthStencilOpDesc& face) {
  return GlStencilFace{toGlComparison(face.stencilFunc), toGl(face.stencilFailOp), toGl(face.stencilDepthFailOp),
                       toGl(face.stencilPassOp)};
}

}  // namespace

GLenum toGlComparison(ComparisonFunc func) {
  switch (func) {
    case ComparisonFunc::Never: return GL_NEVER;
    case ComparisonFunc::Less: return GL_LESS;
    case ComparisonFunc::Equal: return GL_EQUAL;
    case ComparisonFunc::LessEqual: return GL_LEQUAL;
    case ComparisonFunc::Greater: return GL_GREATER;
    case ComparisonFunc::NotEqual: return GL_NOTEQUAL;
    case ComparisonFunc::GreaterEqual: return GL_GEQUAL;
    case ComparisonFunc::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

GlBlend toGl(const BlendDesc& desc) {
  GlBlend blend;
  blend.alphaToCoverage = desc.alphaToCoverageEnable;
  for (uint32_t i = 0; i < maxRenderTargets; ++i) {
    // Without independent blending each of the eight GL targets copies renderTarget[0], so every
    // slot of blend.targets is filled either way.
    const RenderTargetBlendDesc& target = desc.independentBlendEnable ? desc.renderTarget[i] : desc.renderTarget[0];
    GlBlendTarget& gl = blend.targets[i];
    gl.enable = target.blendEnable;
    gl.source = toGl(target.srcBlend);
    gl.destination = toGl(target.destBlend);
    gl.sourceAlpha = toGl(target.srcBlendAlpha);
    gl.destinationAlpha = toGl(target.destBlendAlpha);
    gl.equation = toGl(target.blendOp);
    gl.equationAlpha = toGl(target.blendOpAlpha);
    // Masking with colorWriteAll keeps only the four channel bits; for example 0x1F becomes 0x0F.
    gl.writeMask = target.renderTargetWriteMask & colorWriteAll;
  }
  return blend;
}

GlRaster toGl(const RasterizerDesc& desc) {
  GlRaster raster;
  raster.cull = desc.cullMode != CullMode::None;
  // For CullMode::None the face is still set to GL_BACK; the false cull flag is what turns culling
  // off.
  raster.cullFace = desc.cullMode == CullMode::Front ? GL_FRONT : GL_BACK;
  // With the upper-left clip origin, clockwise on screen is GL_CW.
  raster.frontFace = desc.frontCounterClockwise ? GL_CCW : GL_CW;
  raster.polygonMode = desc.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL;
  // Polygon offset is on when either bias is nonzero. The slope bias becomes the GL factor and the
  // integer bias the units, so depthBias 2 with slope 1.5 gives units 2.0 and factor 1.5.
  raster.offset = desc.depthBias != 0 || desc.slopeScaledDepthBias != 0.0f;
  raster.offsetFactor = desc.slopeScaledDepthBias;
  raster.offsetUnits = static_cast<float>(desc.depthBias);
  raster.offsetClamp = desc.depthBiasClamp;
  // Turning depth clipping off is expressed as depth clamping on, so the default depthClipEnable
  // true gives depthClamp false.
  raster.depthClamp = !desc.depthClipEnable;
  return raster;
}

GlDepthStencil toGl(const DepthStencilDesc& desc) {
  GlDepthStencil state;
  state.depthTest = desc.depthEnable;
  // Only DepthWriteMask::All writes depth; with Zero the depth test still runs but the depth
  // buffer is left unchanged.
  state.depthWrite = desc.depthWriteMask == DepthWriteMask::All;
  state.depthFunc = toGlComparison(desc.depthFunc);
  state.stencilTest = desc.stencilEnable;
  state.readMask = desc.stencilReadMask;
  state.writeMask = desc.stencilWriteMask;
  state.front = toGl(desc.frontFace);
  state.back = toGl(desc.backFace);
  return state;
}

}  // namespace glowmere::gfx
