// The effects' per-frame operations allocate nothing once the frame's objects exist.
#include <atomic>
#include <cstdlib>
#include <new>

#include "core/globals.h"
#include "effects/effect_pipeline.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

// Every allocation of the test program passes here; it is counted while counting is on.
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// GCC takes the free() of a block from the replaced operator new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace glowmere::effects_test {
namespace {

// Every parameter, apply and draw operation of the effects, in the frame's order.
void effectOperations(RenderTarget* image) {
  const math::Matrix faces[6] = {identityMatrix, identityMatrix, identityMatrix,
                                 identityMatrix, identityMatrix, identityMatrix};
  const math::Color white{1, 1, 1, 1};
  EffectSet& set = *effectSet;
  for (bool cube : {true, false}) {
    set.standardGeometry->cubeMode = set.envGeometry->cubeMode = set.water->cubeMode = cube;
    set.standardGeometry->setView(faces, identityMatrix, identityMatrix, {0, 0, 0});
    set.envGeometry->setView(faces, identityMatrix, identityMatrix, {0, 0, 0});
    set.water->setView(faces, identityMatrix, {0, 0, 0}, 64, 64);
    set.standardGeometry->setObject(identityMatrix, white, white);
    set.standardGeometry->apply();
    set.envGeometry->setObject(identityMatrix, white, white);
    set.envGeometry->apply();
    set.water->setObject(identityMatrix, white, white, 1.0f);
    set.water->apply();
  }
  immediateContext->omSetRenderTargets(1, &glowScratchTarget->targetView, nullptr);
  immediateContext->rsSetViewports(1, halfViewport);
  set.postGenVSMCM->setLight({0, 0, 0}, 64);
  set.postGenVSMCM->applyFirst();
  set.postGenVSMCM->applySecond();
  set.postGenVSM->lightBuffer.upload();
  set.postGenVSM->applyFirst();
  set.postGenVSM->applySecond();
  drawIndexedMesh(*quadMesh);

  set.sprite->cameraBuffer.upload();
  set.sprite->lightBuffer.upload();
  set.sprite->apply();
  set.postLight->applyReduce();
  set.postLight->apply();
  set.postLight->lightBuffer.upload();

  set.postReduce->beginTargets(glowTarget->targetView, reduceTarget1->targetView, reduceTarget2->targetView);
  set.postReduce->apply();
  drawIndexedMesh(*quadMesh);
  set.postBlurGlow->applyHorizontal(glowScratchTarget->targetView);
  drawIndexedMesh(*quadMesh);
  set.postBlurGlow->applyVertical(glowTarget->targetView);
  drawIndexedMesh(*quadMesh);
  set.postAmbientGlow->cameraBuffer.upload();
  set.postAmbientGlow->applyGlow(ambientGlowTarget->targetView);
  drawIndexedMesh(*quadMesh);
  set.postAmbientGlow->applyResult();
  set.postShadow->setLight(identityMatrix, identityMatrix, {0, 0, 0}, white, {0, 0, 0});
  set.postShadow->apply();
  set.postShadowCM->lightBuffer.upload();
  set.postShadowCM->apply();
  set.postTone->reduce(image->shaderView);
  set.postTone->apply();
  immediateContext->psSetShaderResources(0, 1, &image->shaderView);
  set.postTone->drawQuad();
}

class EffectAllocations : public EffectsTest {};

TEST_F(EffectAllocations, NoneInAFramesEffectOperations) {
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
  RenderTarget* image =
      clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, clientWidth, clientHeight, gfx::Format::R32G32B32A32_FLOAT, grey);
  effectOperations(image);  // the first frame may fill the graphics layer's caches
  immediateContext->clearState();
  allocations = 0;
  counting = true;
  effectOperations(image);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  destroyRenderTarget(image);
}

}  // namespace
}  // namespace glowmere::effects_test
