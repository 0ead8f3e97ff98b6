// The effects' per-frame operations allocate nothing once the frame's objects exist.
#include "../support/allocation_counter.h"
#include "core/globals.h"
#include "effects/effect_pipeline.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/frame_resources.h"

namespace glowmere::effects_test {
namespace {

// Every parameter, apply and draw operation of the effects, in the frame's order.
void effectOperations(RenderTarget* image) {
  // One identity matrix per cube face, passed to the setView calls.
  const math::Matrix faces[6] = {identityMatrix, identityMatrix, identityMatrix,
                                 identityMatrix, identityMatrix, identityMatrix};
  const math::Color white{1, 1, 1, 1};
  EffectSet& set = *testRenderer().effects;
  // Each geometry effect's parameters and apply run once with cube mode on and once with it off,
  // so both paths are counted.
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
  // The shadow-map generation passes draw into the glow scratch target at the half viewport, so
  // the quad draws below have a bound output.
  testRenderer().gpu.context->omSetRenderTargets(1, &testRenderer().frame.glowScratchTarget->targetView, nullptr);
  testRenderer().gpu.context->rsSetViewports(1, testRenderer().frame.halfViewport);
  set.postGenVSMCM->setLight({0, 0, 0}, 64);
  set.postGenVSMCM->applyFirst();
  set.postGenVSMCM->applySecond();
  set.postGenVSM->lightBuffer.upload();
  set.postGenVSM->applyFirst();
  set.postGenVSM->applySecond();
  // The full-screen quad mesh is drawn after each group of applies, as in a frame.
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);

  set.sprite->cameraBuffer.upload();
  set.sprite->lightBuffer.upload();
  set.sprite->apply();
  set.postLight->applyReduce();
  set.postLight->apply();
  set.postLight->lightBuffer.upload();

  // The glow target and both reduce targets are bound together before the reduce pass draws.
  set.postReduce->beginTargets(testRenderer().frame.glowTarget->targetView,
                               testRenderer().frame.reduceTarget1->targetView,
                               testRenderer().frame.reduceTarget2->targetView);
  set.postReduce->apply();
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  set.postBlurGlow->applyHorizontal(testRenderer().frame.glowScratchTarget->targetView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  set.postBlurGlow->applyVertical(testRenderer().frame.glowTarget->targetView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  set.postAmbientGlow->cameraBuffer.upload();
  set.postAmbientGlow->applyGlow(testRenderer().frame.ambientGlowTarget->targetView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  set.postAmbientGlow->applyResult();
  set.postShadow->setLight(identityMatrix, identityMatrix, {0, 0, 0}, white, {0, 0, 0});
  set.postShadow->apply();
  set.postShadowCM->lightBuffer.upload();
  set.postShadowCM->apply();
  // Tone mapping reduces from the image's view, then the image is bound at pixel slot 0 before the
  // quad is drawn.
  set.postTone->reduce(image->shaderView);
  set.postTone->apply();
  testRenderer().gpu.context->psSetShaderResources(0, 1, &image->shaderView);
  set.postTone->drawQuad();
}

// Uses the shared effects fixture unchanged.
class EffectAllocations : public EffectsTest {};

TEST_F(EffectAllocations, NoneInAFramesEffectOperations) {
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
  // A grey float target that can be both read and rendered into serves as the frame image for both
  // passes.
  RenderTarget* image = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, testRenderer().width,
                                      testRenderer().height, gfx::Format::R32G32B32A32_FLOAT, grey);
  effectOperations(image);  // the first frame may fill the graphics layer's caches
  // Bindings are cleared so that the counted pass starts from an empty context rather than from
  // the warm-up pass's last state.
  testRenderer().gpu.context->clearState();
  std::size_t allocations = 0;
  {
    // Only this thread's own allocations: the software rasterizer's worker threads and its shader
    // compiler allocate as they please.
    alloc_test::AllocationCounter counter;
    // Only this second pass falls inside the counter's scope. printStacks runs only when the count
    // is nonzero, which ties the failure message to the printed stacks.
    effectOperations(image);
    allocations = counter.count();
    if (allocations != 0) counter.printStacks();
  }
  EXPECT_EQ(allocations, 0u) << "heap allocations in a frame's effect operations; their call stacks are above";
  // The image is destroyed after the expectation, whether or not it passed.
  destroyRenderTarget(image);
}

}  // namespace
}  // namespace glowmere::effects_test
