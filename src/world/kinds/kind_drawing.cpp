#include "world/kinds/kind_drawing.h"

#include "anim/sound_color_track.h"
#include "core/frame_slots.h"
#include "effects/effect_pipeline.h"
#include "effects/effect_set.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

namespace {

gfx::ShaderResourceView* viewOf(const RenderTarget* texture) { return texture != nullptr ? texture->shaderView : nullptr; }

// A missing albedo image draws the mesh white; a missing attribute or normal map binds nothing,
// which the shaders read as "no specular or emission mask" and "flat".
void bindTextures(const DrawContext& draw, const RenderTarget* tex, const RenderTarget* atttex,
                  const RenderTarget* normtex) {
  gfx::ShaderResourceView* albedo = viewOf(tex);
  if (albedo == nullptr) albedo = viewOf(draw.frame->whiteTexture);
  gfx::ShaderResourceView* const views[3] = {albedo, viewOf(atttex), viewOf(normtex)};
  draw.context().psSetShaderResources(0, 3, views);
}

template <typename Data>
const math::Color& meshColourOf(const Data& data) {
  const int r = renderSlot;
  return data.soundColor ? soundColorTrack.value[r] : data.meshColor.value[r];
}

}  // namespace

int32_t drawMeshNode(const DrawContext& draw, void* kind, float, float, const math::Matrix& world,
                     const math::Matrix&) {
  const auto& mesh = *static_cast<MeshNodeData*>(kind);
  bindTextures(draw, mesh.tex, mesh.atttex, mesh.normtex);
  mesh.effect->setObject(world, meshColourOf(mesh), mesh.material.value[renderSlot]);
  mesh.effect->apply();
  drawIndexedMesh(draw, *mesh.mesh);
  return 0;
}

int32_t drawEnvProbe(const DrawContext& draw, void* kind, float, float, const math::Matrix& world,
                     const math::Matrix&) {
  const auto& probe = *static_cast<EnvProbeData*>(kind);
  bindTextures(draw, probe.tex, probe.atttex, probe.normtex);
  // Slots 3 and 4: the surface colours and the glow the probe's own cube view rendered.
  gfx::ShaderResourceView* const environment[2] = {viewOf(probe.cameraData->targetRefs[0]),
                                                   viewOf(probe.cameraData->targetRefs[3])};
  draw.context().psSetShaderResources(3, 2, environment);
  probe.effect->setObject(world, meshColourOf(probe), probe.material.value[renderSlot]);
  probe.effect->apply();
  drawIndexedMesh(draw, *probe.mesh);
  return 0;
}

int32_t drawWater(const DrawContext& draw, void* kind, float, float total, const math::Matrix& world,
                  const math::Matrix&) {
  const auto& water = *static_cast<WaterData*>(kind);
  const int r = renderSlot;
  // A speed of 0 holds the water still rather than handing the shader an infinite time.
  const float time = water.waterSpeed != 0.0f ? total / water.waterSpeed : 0.0f;
  water.effect->apply();
  water.effect->setObject(world, water.color.value[r], water.material.value[r], time);
  // Slots 2 and 3: the surface colours and the glow the mirror view rendered.
  gfx::ShaderResourceView* const reflection[2] = {viewOf(water.cameraData->targetRefs[0]),
                                                  viewOf(water.cameraData->targetRefs[3])};
  draw.context().psSetShaderResources(2, 2, reflection);
  drawIndexedMesh(draw, *water.mesh);
  return 0;
}

int32_t drawNothing(const DrawContext&, void*, float, float, const math::Matrix&, const math::Matrix&) { return 0; }

}  // namespace glowmere
