// What each apply operation binds on the immediate context, and what it leaves as the operation
// before it left it.
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/frame_resources.h"

namespace glowmere::effects_test {
namespace {

// Stage enums are turned into ints to index bound().stages.
constexpr int vertexStage = static_cast<int>(gfx::ShaderStage::Vertex);
constexpr int geometryStage = static_cast<int>(gfx::ShaderStage::Geometry);
constexpr int pixelStage = static_cast<int>(gfx::ShaderStage::Pixel);

// Objects that no effect binds, set on the context before an apply to see what it leaves alone.
class EffectBindings : public EffectsTest {
 protected:
  // Creates the markers: a 16-byte constant buffer, a default sampler, a default depth-stencil
  // state, and a 4 by 4 black float target. ASSERT_GE ends setup at the first creation that
  // returns a negative code.
  void SetUp() override {
    EffectsTest::SetUp();
    const gfx::BufferDesc desc{16, gfx::bindConstantBuffer};
    ASSERT_GE(testRenderer().gpu.device->createBuffer(desc, nullptr, &marker), 0);
    ASSERT_GE(testRenderer().gpu.device->createSamplerState(gfx::SamplerDesc{}, &markerSampler), 0);
    ASSERT_GE(testRenderer().gpu.device->createDepthStencilState(gfx::DepthStencilDesc{}, &markerDepth), 0);
    const float black[4] = {0, 0, 0, 1};
    markerTarget = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, 4, 4, gfx::Format::R32G32B32A32_FLOAT, black);
  }
  // Resets cube mode on all three geometry-style effects, because they belong to testRenderer()
  // rather than to this fixture and a test may leave it true. Then releases the markers.
  void TearDown() override {
    for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(testRenderer().effects->standardGeometry),
                                       static_cast<MeshGeometryEffect*>(testRenderer().effects->envGeometry)}) {
      effect->cubeMode = false;
    }
    testRenderer().effects->water->cubeMode = false;
    gfx::safeRelease(marker);
    gfx::safeRelease(markerSampler);
    gfx::safeRelease(markerDepth);
    destroyRenderTarget(markerTarget);
  }

  // Fills constant-buffer slots 0 to 2 of every stage with the marker buffer.
  void markConstantBuffers() {
    // Any of these slots that still holds the marker after an apply was left untouched by it.
    gfx::Buffer* const buffers[3] = {marker, marker, marker};
    testRenderer().gpu.context->vsSetConstantBuffers(0, 3, buffers);
    testRenderer().gpu.context->gsSetConstantBuffers(0, 3, buffers);
    testRenderer().gpu.context->psSetConstantBuffers(0, 3, buffers);
  }

  // The output of a frame pass: the marker target with its own viewport and depth-stencil state.
  void markOutput() {
    // Viewport x 1, y 2, width 3, height 4 and stencil reference 7 are values no effect here sets,
    // so seeing them afterwards shows the apply kept the caller's output.
    const gfx::Viewport viewport{1, 2, 3, 4, 0, 1};
    testRenderer().gpu.context->rsSetViewports(1, &viewport);
    testRenderer().gpu.context->omSetRenderTargets(1, &markerTarget->targetView, nullptr);
    testRenderer().gpu.context->omSetDepthStencilState(markerDepth, 7);
  }

  // Checks only the viewport's x and width, plus target slot 0, the depth-stencil state and its
  // reference.
  void expectOutputKept() {
    EXPECT_EQ(bound().viewports[0].topLeftX, 1.0f);
    EXPECT_EQ(bound().viewports[0].width, 3.0f);
    EXPECT_EQ(bound().renderTargets[0], markerTarget->targetView);
    EXPECT_EQ(bound().depthStencil, markerDepth);
    EXPECT_EQ(bound().stencilRef, 7u);
  }

  // Returns one stage's bindings, indexed by the ints above.
  static const gfx::StageBindings& stage(int index) { return bound().stages[index]; }

  gfx::Buffer* marker = nullptr;
  gfx::SamplerState* markerSampler = nullptr;
  gfx::DepthStencilState* markerDepth = nullptr;
  RenderTarget* markerTarget = nullptr;
};

// Outside cube mode, the standard geometry effect gives the pixel stage only slot 2, the object
// buffer, and leaves slots 0 and 1 holding the marker. The environment effect gives the pixel
// stage all three buffers. The vertex stage gets all three from both effects.
TEST_F(EffectBindings, GeometryOutsideCubeModeGivesThePixelStageOnlyTheObjectUnlessItIsTheEnvironment) {
  struct Case {
    MeshGeometryEffect* effect;
    bool pixelStageGetsAll;
  };
  for (const Case& c :
       {Case{testRenderer().effects->standardGeometry, false}, Case{testRenderer().effects->envGeometry, true}}) {
    markConstantBuffers();
    // The sprite geometry shader is bound first, so the null check shows that apply clears the
    // geometry stage outside cube mode.
    testRenderer().gpu.context->gsSetShader(testRenderer().effects->sprite->geometryShader);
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
      // For example, standard geometry at slot 0 expects the marker, and at slot 2 its own object
      // buffer; environment geometry expects its own buffer at every slot.
      const gfx::Buffer* pixel = c.pixelStageGetsAll || slot == 2 ? own[slot] : marker;
      EXPECT_EQ(stage(pixelStage).constantBuffers[slot], pixel) << "pixel-stage slot " << slot;
    }
    EXPECT_EQ(stage(pixelStage).samplers[0], testRenderer().frame.linearWrapSampler);
    EXPECT_EQ(stage(pixelStage).samplers[1], testRenderer().frame.pointClampSampler);
  }
}

// In cube mode, both effects switch to their cube vertex shader, geometry shader and layout, and
// give all three buffers to the vertex and geometry stages. The pixel stage gets only the object
// buffer at slot 2, even for the environment effect, unlike outside cube mode.
TEST_F(EffectBindings, GeometryInCubeModeFeedsTheGeometryStage) {
  for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(testRenderer().effects->standardGeometry),
                                     static_cast<MeshGeometryEffect*>(testRenderer().effects->envGeometry)}) {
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

// In both modes, water leaves geometry-stage slots 0 to 2 holding the marker, even when it binds
// its cube geometry shader. The vertex and pixel stages get the object buffer at slot 0 and the
// view buffer at slot 1, with slot 2 untouched. Pixel views 0 and 1 hold the water normal and
// distortion textures.
TEST_F(EffectBindings, WaterInCubeModeLeavesTheGeometryStageBuffersOfTheMeshBeforeIt) {
  WaterEffect& water = *testRenderer().effects->water;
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
    EXPECT_EQ(stage(pixelStage).views[0], testRenderer().frame.waterNormalTexture->shaderView);
    EXPECT_EQ(stage(pixelStage).views[1], testRenderer().frame.waterDistortionTexture->shaderView);
  }
}

TEST_F(EffectBindings, LightRaysReduceSetsOnlyTheSecondSampler) {
  PostLightEffect& light = *testRenderer().effects->postLight;
  // Both pixel samplers start as the marker sampler.
  gfx::SamplerState* const markers[2] = {markerSampler, markerSampler};
  testRenderer().gpu.context->psSetSamplers(0, 2, markers);
  // The reduce step writes only sampler 1, so sampler 0 must still be the marker.
  light.applyReduce();
  EXPECT_EQ(stage(pixelStage).samplers[0], markerSampler);
  EXPECT_EQ(stage(pixelStage).samplers[1], testRenderer().frame.linearWrapSampler);
  EXPECT_EQ(bound().pixelShader, light.reducePixelShader);
  EXPECT_EQ(stage(pixelStage).constantBuffers[0], light.lightBuffer.buffer);
  EXPECT_EQ(bound().blend, testRenderer().frame.alphaBlend);

  // The full apply then writes both samplers: point clamp at 0 and linear wrap at 1.
  light.apply();
  EXPECT_EQ(stage(pixelStage).samplers[0], testRenderer().frame.pointClampSampler);
  EXPECT_EQ(stage(pixelStage).samplers[1], testRenderer().frame.linearWrapSampler);
  EXPECT_EQ(bound().pixelShader, light.pixelShader);
}

// Both blur directions bind the Gaussian kernel at view 1, a point-clamp sampler, a single render
// target at the half viewport and opaque blending. View 0 stays whatever was bound before, which
// here is the marker target.
TEST_F(EffectBindings, BlurReadsTheKernelAtT1AndLeavesTheImageAtT0) {
  PostBlurGlowEffect& blur = *testRenderer().effects->postBlurGlow;
  for (int pass = 0; pass < 2; ++pass) {
    // The marker view is rebound before each pass, so the check shows that neither pass replaces
    // view 0.
    testRenderer().gpu.context->psSetShaderResources(0, 1, &markerTarget->shaderView);
    if (pass == 0) {
      blur.applyHorizontal(testRenderer().frame.glowScratchTarget->targetView);
    } else {
      blur.applyVertical(testRenderer().frame.glowScratchTarget->targetView);
    }
    EXPECT_EQ(bound().pixelShader, pass == 0 ? blur.horizontalPixelShader : blur.verticalPixelShader);
    EXPECT_EQ(stage(pixelStage).views[0], markerTarget->shaderView);
    EXPECT_EQ(stage(pixelStage).views[1], testRenderer().frame.gaussKernelTexture->shaderView);
    EXPECT_EQ(stage(pixelStage).samplers[0], testRenderer().frame.pointClampSampler);
    EXPECT_EQ(bound().renderTargets[0], testRenderer().frame.glowScratchTarget->targetView);
    EXPECT_EQ(bound().renderTargets[1], nullptr);
    EXPECT_EQ(bound().viewports[0].width, testRenderer().frame.halfViewport->width);
    EXPECT_EQ(bound().viewports[0].height, testRenderer().frame.halfViewport->height);
    EXPECT_EQ(bound().blend, testRenderer().frame.opaqueBlend);
  }
}

// The three targets are first filled with 5s, and four marker targets plus a depth view are bound.
// beginTargets must then clear each target to (0,0,0,1), bind exactly three targets, null out slot
// 3 and drop the depth view.
TEST_F(EffectBindings, ReduceTargetsAreClearedAndBoundAsExactlyThreeWithoutDepth) {
  const float filled[4] = {5, 5, 5, 5};
  for (RenderTarget* target :
       {testRenderer().frame.glowTarget, testRenderer().frame.reduceTarget1, testRenderer().frame.reduceTarget2}) {
    testRenderer().gpu.context->clearRenderTargetView(target->targetView, filled);
  }
  // A 4 by 4 depth target with no initial data; only its depth view is used.
  RenderTarget* depth =
      createRenderTarget(*testRenderer().gpu.device, RT_DEPTH, 4, 4, gfx::Format::R32_TYPELESS, nullptr);
  gfx::RenderTargetView* const four[4] = {markerTarget->targetView, markerTarget->targetView,
                                          markerTarget->targetView, markerTarget->targetView};
  testRenderer().gpu.context->omSetRenderTargets(4, four, depth->depthView);

  testRenderer().effects->postReduce->beginTargets(testRenderer().frame.glowTarget->targetView,
                                                   testRenderer().frame.reduceTarget1->targetView,
                                                   testRenderer().frame.reduceTarget2->targetView);
  EXPECT_EQ(bound().renderTargets[0], testRenderer().frame.glowTarget->targetView);
  EXPECT_EQ(bound().renderTargets[1], testRenderer().frame.reduceTarget1->targetView);
  EXPECT_EQ(bound().renderTargets[2], testRenderer().frame.reduceTarget2->targetView);
  EXPECT_EQ(bound().renderTargets[3], nullptr);
  EXPECT_EQ(bound().depthView, nullptr);
  EXPECT_EQ(bound().viewports[0].width, testRenderer().frame.halfViewport->width);
  for (RenderTarget* target :
       {testRenderer().frame.glowTarget, testRenderer().frame.reduceTarget1, testRenderer().frame.reduceTarget2}) {
    const std::vector<float> texels = textureFloats(target->texture);
    // Only the first texel's four floats are compared: after the clear they must read 0, 0, 0, 1
    // instead of 5, 5, 5, 5.
    EXPECT_EQ(std::vector<float>(texels.begin(), texels.begin() + 4), (std::vector<float>{0, 0, 0, 1}));
  }
  destroyRenderTarget(depth);
}

// Sprites keep the caller's depth-stencil state (the marker, with reference 3) and draw points.
// Their camera, light and screen buffers go to geometry slots 0 to 2, while the vertex and pixel
// constant buffers keep the marker.
TEST_F(EffectBindings, SpritesBindTheirConstantsToTheGeometryStageButNotTheirDepthState) {
  SpriteEffect& sprite = *testRenderer().effects->sprite;
  markConstantBuffers();
  testRenderer().gpu.context->omSetDepthStencilState(markerDepth, 3);
  sprite.apply();
  EXPECT_EQ(bound().depthStencil, markerDepth);
  EXPECT_EQ(bound().topology, gfx::PrimitiveTopology::PointList);
  EXPECT_EQ(bound().geometryShader, sprite.geometryShader);
  EXPECT_EQ(bound().inputLayout, sprite.layout);
  EXPECT_EQ(bound().blend, testRenderer().frame.alphaBlend);
  EXPECT_EQ(stage(geometryStage).constantBuffers[0], sprite.cameraBuffer.buffer);
  EXPECT_EQ(stage(geometryStage).constantBuffers[1], sprite.lightBuffer.buffer);
  EXPECT_EQ(stage(geometryStage).constantBuffers[2], sprite.screenBuffer.buffer);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(stage(vertexStage).constantBuffers[slot], marker);
    EXPECT_EQ(stage(pixelStage).constantBuffers[slot], marker);
  }
  EXPECT_EQ(stage(pixelStage).samplers[0], testRenderer().frame.linearWrapSampler);
}

TEST_F(EffectBindings, ShadowPassesUseTheFramesOutput) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*apply)();
    gfx::Buffer* buffer;
    gfx::BlendState* blend;
    gfx::GeometryShader* geometry;
  };
  // Every case expects additive blending; only the point map's second pass binds a geometry
  // shader.
  const Case cases[] = {
      {"spot light", [] { testRenderer().effects->postShadow->apply(); },
       testRenderer().effects->postShadow->lightBuffer.buffer, testRenderer().frame.additiveBlend, nullptr},
      {"point light", [] { testRenderer().effects->postShadowCM->apply(); },
       testRenderer().effects->postShadowCM->lightBuffer.buffer, testRenderer().frame.additiveBlend, nullptr},
      {"spot map, first pass", [] { testRenderer().effects->postGenVSM->applyFirst(); },
       testRenderer().effects->postGenVSM->lightBuffer.buffer, testRenderer().frame.additiveBlend, nullptr},
      {"point map, second pass", [] { testRenderer().effects->postGenVSMCM->applySecond(); },
       testRenderer().effects->postGenVSMCM->lightBuffer.buffer, testRenderer().frame.additiveBlend,
       testRenderer().effects->postGenVSMCM->geometryShader},
  };
  for (const Case& c : cases) {
    // Names the case in any failure reported inside this iteration.
    SCOPED_TRACE(c.name);
    markConstantBuffers();
    markOutput();
    c.apply();
    expectOutputKept();
    EXPECT_EQ(bound().blend, c.blend);
    EXPECT_EQ(bound().geometryShader, c.geometry);
    EXPECT_EQ(stage(pixelStage).constantBuffers[0], c.buffer);
    // The light buffer goes to the pixel stage only; geometry slot 0 keeps the marker, even for
    // the pass that binds a geometry shader.
    EXPECT_EQ(stage(geometryStage).constantBuffers[0], marker);
    EXPECT_EQ(stage(pixelStage).samplers[0], testRenderer().frame.linearWrapSampler);
    EXPECT_EQ(stage(pixelStage).samplers[1], testRenderer().frame.pointClampSampler);
  }
  // Checked for the spot light alone: its light buffer also reaches vertex slot 0, and a linear
  // border sampler sits at pixel slot 2.
  testRenderer().effects->postShadow->apply();
  EXPECT_EQ(stage(vertexStage).constantBuffers[0], testRenderer().effects->postShadow->lightBuffer.buffer);
  EXPECT_EQ(stage(pixelStage).samplers[2], testRenderer().frame.linearBorderSampler);
}

// The glow step puts the camera buffer at vertex slot 0 only, binds the random texture at pixel
// view 5 and renders opaquely into the ambient glow target. The result step keeps the caller's
// output and switches to additive blending with the apply pixel shader.
TEST_F(EffectBindings, AmbientGlowGivesTheCameraToTheVertexStageOnly) {
  PostAmbientGlowEffect& ambient = *testRenderer().effects->postAmbientGlow;
  markConstantBuffers();
  ambient.applyGlow(testRenderer().frame.ambientGlowTarget->targetView);
  EXPECT_EQ(stage(vertexStage).constantBuffers[0], ambient.cameraBuffer.buffer);
  EXPECT_EQ(stage(pixelStage).constantBuffers[0], marker);
  EXPECT_EQ(stage(pixelStage).views[5], ambient.randomTexture->shaderView);
  // Guards against both sides being null, which would pass the equality check above.
  EXPECT_NE(ambient.randomTexture->shaderView, nullptr);
  EXPECT_EQ(bound().renderTargets[0], testRenderer().frame.ambientGlowTarget->targetView);
  EXPECT_EQ(bound().blend, testRenderer().frame.opaqueBlend);
  EXPECT_EQ(bound().pixelShader, ambient.pixelShader);

  // The output is marked after the glow step has bound its own target, so the next check shows
  // that applyResult leaves the caller's output in place rather than rebinding it.
  markOutput();
  ambient.applyResult();
  expectOutputKept();
  EXPECT_EQ(bound().blend, testRenderer().frame.additiveBlend);
  EXPECT_EQ(bound().pixelShader, ambient.applyPixelShader);
}

}  // namespace
}  // namespace glowmere::effects_test
