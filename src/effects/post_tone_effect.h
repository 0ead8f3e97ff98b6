#pragma once

#include <cstdint>
#include <vector>

#include "gpu/draw_context.h"
#include "gpu/render_target.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/shaders.h"

namespace glowmere {

// One level of the luminance reduce chain: a single-channel float target and its viewport.
struct ReduceLevel {
  RenderTarget* target = nullptr;
  gfx::Viewport viewport;
};

// Tone mapping of the main view's light image into the back buffer, "PostTone.fx". The image is
// first reduced to its mean log luminance through a chain of targets, each a third of the one
// before (rounded up) down to 1 x 1; the tone-mapping pass reads that 1 x 1 value.
class PostToneEffect {
 public:
  // The shaders and layouts; the chain follows the render size (EffectSet::create and resize).
  void create(const DrawContext& context, int32_t& result);
  // The shaders and layouts, then every level of the chain.
  void release();

  // Replaces the whole chain with one for a render size of width x height. A level whose target cannot
  // be made stays in the chain with whatever views it got. A size of at most 1 x 1 gets no level.
  void buildReduceChain(uint32_t width, uint32_t height);
  // Draws the frame's quad mesh with the bound state and counts its indices.
  void drawQuad();
  // Fills the chain from source (the light image): level 0 from source at t0, every later level
  // from the level before at t1. With an empty chain nothing is drawn.
  void reduce(gfx::ShaderResourceView* source);
  // Binds the tone-mapping pass into the back buffer (screen viewport): the caller binds the image at t0 of the pixel
  // stage and draws quadMesh. With an empty chain t1 is left empty, which the shader reads as a
  // mean log luminance of 0 (a fixed exposure of 0.18).
  void apply();

  gfx::VertexShader* vertexShader = nullptr;       // "VS"
  gfx::VertexShader* applyVertexShader = nullptr;  // "ApplyVS"
  gfx::PixelShader* reducePixelShader = nullptr;   // "ReducePS"
  gfx::PixelShader* applyPixelShader = nullptr;    // "ApplyPS"
  gfx::PixelShader* firstReducePixelShader = nullptr;  // "FirstReducePS"
  gfx::InputLayout* layout = nullptr;       // QuadVertex, against "VS"
  gfx::InputLayout* applyLayout = nullptr;  // QuadVertex, against "ApplyVS"
  std::vector<ReduceLevel> reduceChain;     // level 0 the largest

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  void destroyReduceChain();
  void bindReduceLevel(const ReduceLevel& level, gfx::PixelShader* pixel);
};

}  // namespace glowmere
