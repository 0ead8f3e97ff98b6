// What each apply operation binds on the immediate context, and what it leaves as the operation
// before it left it.
#include "core/globals.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere::effects_test {
namespace {

constexpr int vertexStage = static_cast<int>(gfx::ShaderStage::Vertex);
constexpr int geometryStage = static_cast<int>(gfx::ShaderStage::Geometry);
constexpr int pixelStage = static_cast<int>(gfx::ShaderStage::Pixel);

// Objects that no effect binds, set on the context before an apply to see what it leaves alone.
class EffectBindings : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    const gfx::BufferDesc desc{16, gfx::bindConstantBuffer};
    ASSERT_GE(device->createBuffer(desc, nullptr, &marker), 0);
    ASSERT_GE(device->createSamplerState(gfx::SamplerDesc{}, &markerSampler), 0);
    ASSERT_GE(device->createDepthStencilState(gfx::DepthStencilDesc{}, &markerDepth), 0);
    const float black[4] = {0, 0, 0, 1};
    markerTarget = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, 4, 4, gfx::Format::R32G32B32A32_FLOAT, black);
  }
  void TearDown() override {
    for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(effectSet->standardGeometry),
                                       static_cast<MeshGeometryEffect*>(effectSet->envGeometry)}) {
      effect->cubeMode = false;
    }
    effectSet->water->cubeMode = false;
    gfx::safeRelease(marker);
    gfx::safeRelease(markerSampler);
    gfx::safeRelease(markerDepth);
    destroyRenderTarget(markerTarget);
  }

  // Fills constant-buffer slots 0 to 2 of every stage with the marker buffer.
  void markConstantBuffers() {
    gfx::Buffer* const buffers[3] = {marker, marker, marker};
    immediateContext->vsSetConstantBuffers(0, 3, buffers);
    immediateContext->gsSetConstantBuffers(0, 3, buffers);
    immediateContext->psSetConstantBuffers(0, 3, buffers);
  }

  // The output of a frame pass: the marker target with its own viewport and depth-stencil state.
  void markOutput() {
    const gfx::Viewport viewport{1, 2, 3, 4, 0, 1};
    immediateContext->rsSetViewports(1, &viewport);
    immediateContext->omSetRenderTargets(1, &markerTarget->targetView, nullptr);
    immediateContext->omSetDepthStencilState(markerDepth, 7);
  }

  void expectOutputKept() {
    EXPECT_EQ(bound().viewports[0].topLeftX, 1.0f);
    EXPECT_EQ(bound().viewports[0].width, 3.0f);
    EXPECT_EQ(bound().renderTargets[0], markerTarget->targetView);
    EXPECT_EQ(bound().depthStencil, markerDepth);
    EXPECT_EQ(bound().stencilRef, 7u);
  }

  static const gfx::StageBindings& stage(int index) { return bound().stages[index]; }

  gfx::Buffer* marker = nullptr;
  gfx::SamplerState* markerSampler = nullptr;
  gfx::DepthStencilState* markerDepth = nullptr;
  RenderTarget* markerTarget = nullptr;
};

TEST_F(EffectBindings, GeometryOutsideCubeModeGivesThePixelStageOnlyTheObjectUnlessItIsTheEnvironment) {
  struct Case {
    MeshGeometryEffect* effect;
    bool pixelStageGetsAll;
  };
  for (const Case& c : {Case{effectSet->standardGeometry, false}, Case{effectSet->envGeometry, true}}) {
    markConstantBuffers();
    immediateContext->gsSetShader(effectSet->sprite->geometryShader);
    c.effect->apply();
    EXPECT_EQ(bound().topology, gfx::PrimitiveTopology::TriangleList);
    EXPECT_EQ(bound().vertexShader, c.effect->vertexShader);
    EXPECT_EQ(bound().geometryShader, nullptr);
    EXPECT_EQ(bound().pixelShader, c.effect->pixelShader);
    EXPECT_EQ(bound().inputLayout, c.effect->layout);
    const gfx::Buffer* const own[3] = {c.effect->colorBuffer.buffer, c.effect->viewBuffer.buffer,
                                       c.effect->objectBuffer.buffer};
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(stage(vertexStage).constantBuffers[slot], own[slot]);
      const gfx::Buffer* pixel = c.pixelStageGetsAll || slot == 2 ? own[slot] : marker;
      EXPECT_EQ(stage(pixelStage).constantBuffers[slot], pixel) << "pixel-stage slot " << slot;
    }
    EXPECT_EQ(stage(pixelStage).samplers[0], linearWrapSampler);
    EXPECT_EQ(stage(pixelStage).samplers[1], pointClampSampler);
  }
}

TEST_F(EffectBindings, GeometryInCubeModeFeedsTheGeometryStage) {
  for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(effectSet->standardGeometry),
                                     static_cast<MeshGeometryEffect*>(effectSet->envGeometry)}) {
    markConstantBuffers();
    effect->cubeMode = true;
    effect->apply();
    EXPECT_EQ(bound().vertexShader, effect->cubeVertexShader);
    EXPECT_EQ(bound().geometryShader, effect->cubeGeometryShader);
    EXPECT_EQ(bound().inputLayout, effect->cubeLayout);
    const gfx::Buffer* const own[3] = {effect->colorBuffer.buffer, effect->viewBuffer.buffer,
                                       effect->objectBuffer.buffer};
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(stage(vertexStage).constantBuffers[slot], own[slot]);
      EXPECT_EQ(stage(geometryStage).constantBuffers[slot], own[slot]);
      EXPECT_EQ(stage(pixelStage).constantBuffers[slot], slot == 2 ? own[slot] : marker) << "slot " << slot;
    }
  }
}

TEST_F(EffectBindings, WaterInCubeModeLeavesTheGeometryStageBuffersOfTheMeshBeforeIt) {
  WaterEffect& water = *effectSet->water;
  for (bool cube : {false, true}) {
    markConstantBuffers();
    water.cubeMode = cube;
    water.apply();
    EXPECT_EQ(bound().vertexShader, cube ? water.cubeVertexShader : water.vertexShader);
    EXPECT_EQ(bound().geometryShader, cube ? water.cubeGeometryShader : nullptr);
    EXPECT_EQ(bound().inputLayout, cube ? water.cubeLayout : water.layout);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(stage(geometryStage).constantBuffers[slot], marker);
    for (int index : {vertexStage, pixelStage}) {
      EXPECT_EQ(stage(index).constantBuffers[0], water.objectBuffer.buffer);
      EXPECT_EQ(stage(index).constantBuffers[1], water.viewBuffer.buffer);
      EXPECT_EQ(stage(index).constantBuffers[2], marker);
    }
    EXPECT_EQ(stage(pixelStage).views[0], waterNormalTexture->shaderView);
    EXPECT_EQ(stage(pixelStage).views[1], waterDistortionTexture->shaderView);
  }
}

TEST_F(EffectBindings, LightRaysReduceSetsOnlyTheSecondSampler) {
  PostLightEffect& light = *effectSet->postLight;
  gfx::SamplerState* const markers[2] = {markerSampler, markerSampler};
  immediateContext->psSetSamplers(0, 2, markers);
  light.applyReduce();
  EXPECT_EQ(stage(pixelStage).samplers[0], markerSampler);
  EXPECT_EQ(stage(pixelStage).samplers[1], linearWrapSampler);
  EXPECT_EQ(bound().pixelShader, light.reducePixelShader);
  EXPECT_EQ(stage(pixelStage).constantBuffers[0], light.lightBuffer.buffer);
  EXPECT_EQ(bound().blend, alphaBlend);

  light.apply();
  EXPECT_EQ(stage(pixelStage).samplers[0], pointClampSampler);
  EXPECT_EQ(stage(pixelStage).samplers[1], linearWrapSampler);
  EXPECT_EQ(bound().pixelShader, light.pixelShader);
}

TEST_F(EffectBindings, BlurReadsTheKernelAtT1AndLeavesTheImageAtT0) {
  PostBlurGlowEffect& blur = *effectSet->postBlurGlow;
  for (int pass = 0; pass < 2; ++pass) {
    immediateContext->psSetShaderResources(0, 1, &markerTarget->shaderView);
    if (pass == 0) {
      blur.applyHorizontal(glowScratchTarget->targetView);
    } else {
      blur.applyVertical(glowScratchTarget->targetView);
    }
    EXPECT_EQ(bound().pixelShader, pass == 0 ? blur.horizontalPixelShader : blur.verticalPixelShader);
    EXPECT_EQ(stage(pixelStage).views[0], markerTarget->shaderView);
    EXPECT_EQ(stage(pixelStage).views[1], gaussKernelTexture->shaderView);
    EXPECT_EQ(stage(pixelStage).samplers[0], pointClampSampler);
    EXPECT_EQ(bound().renderTargets[0], glowScratchTarget->targetView);
    EXPECT_EQ(bound().renderTargets[1], nullptr);
    EXPECT_EQ(bound().viewports[0].width, halfViewport->width);
    EXPECT_EQ(bound().viewports[0].height, halfViewport->height);
    EXPECT_EQ(bound().blend, opaqueBlend);
  }
}

TEST_F(EffectBindings, ReduceTargetsAreClearedAndBoundAsExactlyThreeWithoutDepth) {
  const float filled[4] = {5, 5, 5, 5};
  for (RenderTarget* target : {glowTarget, reduceTarget1, reduceTarget2}) {
    immediateContext->clearRenderTargetView(target->targetView, filled);
  }
  RenderTarget* depth = createRenderTarget(RT_DEPTH, 4, 4, gfx::Format::R32_TYPELESS, nullptr);
  gfx::RenderTargetView* const four[4] = {markerTarget->targetView, markerTarget->targetView,
                                          markerTarget->targetView, markerTarget->targetView};
  immediateContext->omSetRenderTargets(4, four, depth->depthView);

  effectSet->postReduce->beginTargets(glowTarget->targetView, reduceTarget1->targetView, reduceTarget2->targetView);
  EXPECT_EQ(bound().renderTargets[0], glowTarget->targetView);
  EXPECT_EQ(bound().renderTargets[1], reduceTarget1->targetView);
  EXPECT_EQ(bound().renderTargets[2], reduceTarget2->targetView);
  EXPECT_EQ(bound().renderTargets[3], nullptr);
  EXPECT_EQ(bound().depthView, nullptr);
  EXPECT_EQ(bound().viewports[0].width, halfViewport->width);
  for (RenderTarget* target : {glowTarget, reduceTarget1, reduceTarget2}) {
    const std::vector<float> texels = textureFloats(target->texture);
    EXPECT_EQ(std::vector<float>(texels.begin(), texels.begin() + 4), (std::vector<float>{0, 0, 0, 1}));
  }
  destroyRenderTarget(depth);
}

TEST_F(EffectBindings, SpritesBindTheirConstantsToTheGeometryStageButNotTheirDepthState) {
  SpriteEffect& sprite = *effectSet->sprite;
  markConstantBuffers();
  immediateContext->omSetDepthStencilState(markerDepth, 3);
  sprite.apply();
  EXPECT_EQ(bound().depthStencil, markerDepth);
  EXPECT_EQ(bound().topology, gfx::PrimitiveTopology::PointList);
  EXPECT_EQ(bound().geometryShader, sprite.geometryShader);
  EXPECT_EQ(bound().inputLayout, sprite.layout);
  EXPECT_EQ(bound().blend, alphaBlend);
  EXPECT_EQ(stage(geometryStage).constantBuffers[0], sprite.cameraBuffer.buffer);
  EXPECT_EQ(stage(geometryStage).constantBuffers[1], sprite.lightBuffer.buffer);
  EXPECT_EQ(stage(geometryStage).constantBuffers[2], sprite.screenBuffer.buffer);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(stage(vertexStage).constantBuffers[slot], marker);
    EXPECT_EQ(stage(pixelStage).constantBuffers[slot], marker);
  }
  EXPECT_EQ(stage(pixelStage).samplers[0], linearWrapSampler);
}

TEST_F(EffectBindings, ShadowPassesUseTheFramesOutput) {
  struct Case {
    const char* name;
    void (*apply)();
    gfx::Buffer* buffer;
    gfx::BlendState* blend;
    gfx::GeometryShader* geometry;
  };
  const Case cases[] = {
      {"spot light", [] { effectSet->postShadow->apply(); }, effectSet->postShadow->lightBuffer.buffer, additiveBlend,
       nullptr},
      {"point light", [] { effectSet->postShadowCM->apply(); }, effectSet->postShadowCM->lightBuffer.buffer,
       additiveBlend, nullptr},
      {"spot map, first pass", [] { effectSet->postGenVSM->applyFirst(); }, effectSet->postGenVSM->lightBuffer.buffer,
       additiveBlend, nullptr},
      {"point map, second pass", [] { effectSet->postGenVSMCM->applySecond(); },
       effectSet->postGenVSMCM->lightBuffer.buffer, additiveBlend, effectSet->postGenVSMCM->geometryShader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    markConstantBuffers();
    markOutput();
    c.apply();
    expectOutputKept();
    EXPECT_EQ(bound().blend, c.blend);
    EXPECT_EQ(bound().geometryShader, c.geometry);
    EXPECT_EQ(stage(pixelStage).constantBuffers[0], c.buffer);
    EXPECT_EQ(stage(geometryStage).constantBuffers[0], marker);
    EXPECT_EQ(stage(pixelStage).samplers[0], linearWrapSampler);
    EXPECT_EQ(stage(pixelStage).samplers[1], pointClampSampler);
  }
  effectSet->postShadow->apply();
  EXPECT_EQ(stage(vertexStage).constantBuffers[0], effectSet->postShadow->lightBuffer.buffer);
  EXPECT_EQ(stage(pixelStage).samplers[2], linearBorderSampler);
}

TEST_F(EffectBindings, AmbientGlowGivesTheCameraToTheVertexStageOnly) {
  PostAmbientGlowEffect& ambient = *effectSet->postAmbientGlow;
  markConstantBuffers();
  ambient.applyGlow(ambientGlowTarget->targetView);
  EXPECT_EQ(stage(vertexStage).constantBuffers[0], ambient.cameraBuffer.buffer);
  EXPECT_EQ(stage(pixelStage).constantBuffers[0], marker);
  EXPECT_EQ(stage(pixelStage).views[5], ambient.randomTexture->shaderView);
  EXPECT_NE(ambient.randomTexture->shaderView, nullptr);
  EXPECT_EQ(bound().renderTargets[0], ambientGlowTarget->targetView);
  EXPECT_EQ(bound().blend, opaqueBlend);
  EXPECT_EQ(bound().pixelShader, ambient.pixelShader);

  markOutput();
  ambient.applyResult();
  expectOutputKept();
  EXPECT_EQ(bound().blend, additiveBlend);
  EXPECT_EQ(bound().pixelShader, ambient.applyPixelShader);
}

}  // namespace
}  // namespace glowmere::effects_test
