// What the effects' shaders compute, read back from small targets: variance shadow moments, the
// glow blur's weights and the geometry effect's G-buffer positions.
#include <cmath>

#include "core/frame_slots.h"
#include "core/globals.h"
#include "effects/effect_pipeline.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "formats/mesh_data.h"
#include "gpu/frame_resources.h"
#include "platform/gfx/readback.h"
#include "world/view_camera.h"

namespace glowmere::effects_test {
namespace {

// Alpha 1 is what the moments test expects to remain in the fourth channel after both passes.
constexpr float clearColour[4] = {0, 0, 0, 1};
constexpr uint32_t drawable = RT_SHADER_RESOURCE | RT_RENDER_TARGET;

// Covers the whole target with depths 0 to 1; the callers pass the size of the target they draw
// into.
void setViewport(uint32_t width, uint32_t height) {
  const gfx::Viewport viewport{0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1};
  testRenderer().gpu.context->rsSetViewports(1, &viewport);
}

// Binds a single colour target with no depth view.
void bindTarget(RenderTarget* target) {
  testRenderer().gpu.context->omSetRenderTargets(1, &target->targetView, nullptr);
}

class EffectPixels : public EffectsTest {};

struct MomentCase {
  const char* name;
  float position[4];  // what the light's view drew (w -1: nothing)
  math::Vec3 light;
  float distance;     // expected first moment
};

class SpotShadowMoments : public EffectPixels, public testing::WithParamInterface<MomentCase> {};

// The two blur passes keep a constant field of moments as it is: the weights sum to 1.
TEST_P(SpotShadowMoments, AreTheDistanceAndItsSquare) {
  // The position target is cleared to one value, so every texel sees the same surface and the
  // expected moments are constant. The first pass reads positions at slot 0 into first, and the
  // second reads first at slot 1 into second. Drawn: (3, 4, 0) from the origin gives distance 5.
  // Away: (1, 1, -1) from (1, 1, 1) gives 2. With w -1 nothing was drawn, and the expected
  // distance is 1000.
  const MomentCase& c = GetParam();
  constexpr uint32_t width = 16;
  constexpr uint32_t height = 8;
  RenderTarget* positions = clearedTarget(drawable, width, height, gfx::Format::R32G32B32A32_FLOAT, c.position);
  RenderTarget* first = clearedTarget(drawable, width, height, gfx::Format::R32G32B32A32_FLOAT, clearColour);
  RenderTarget* second = clearedTarget(drawable, width, height, gfx::Format::R32G32B32A32_FLOAT, clearColour);
  PostGenVSMEffect& vsm = *testRenderer().effects->postGenVSM;

  setViewport(width, height);
  bindTarget(first);
  // Writes the light into the buffer's mirror and uploads it directly, with w 1, instead of going
  // through a setLight call.
  vsm.lightBuffer.mirror.lightPosition = {c.light.x, c.light.y, c.light.z, 1};
  vsm.lightBuffer.upload();
  vsm.applyFirst();
  testRenderer().gpu.context->psSetShaderResources(0, 1, &positions->shaderView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  bindTarget(second);
  vsm.applySecond();
  testRenderer().gpu.context->psSetShaderResources(1, 1, &first->shaderView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);

  const std::vector<float> moments = textureFloats(second->texture);
  ASSERT_EQ(moments.size(), std::size_t{width} * height * 4);
  const float d = c.distance;
  for (std::size_t i = 0; i < moments.size(); i += 4) {
    // The tolerances scale with the distance, so the 1000 case, whose square is 1e6, gets a
    // proportionally wider bound.
    ASSERT_NEAR(moments[i], d, d * 1e-4f) << "texel " << i / 4;
    ASSERT_NEAR(moments[i + 1], d * d, d * d * 2e-4f) << "texel " << i / 4;
    ASSERT_EQ(moments[i + 3], 1.0f) << "added onto the cleared target";
  }
  for (RenderTarget* target : {positions, first, second}) destroyRenderTarget(target);
}

// The fourth argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Views, SpotShadowMoments,
                         testing::Values(MomentCase{"Drawn", {3, 4, 0, 1}, {0, 0, 0}, 5.0f},
                                         MomentCase{"DrawnAwayFromTheOrigin", {1, 1, -1, 1}, {1, 1, 1}, 2.0f},
                                         MomentCase{"NothingDrawnLiesFarAway", {3, 4, 0, -1}, {0, 0, 0}, 1000.0f}),
                         [](const testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

// One view of a single cube face, for clearing it alone.
gfx::RenderTargetView* faceView(RenderTarget* cube, uint32_t face) {
  // A one-slice array view of the cube texture, so clearRenderTargetView reaches only this face.
  // The caller must release the returned view. A negative result fails the test.
  gfx::ViewDesc desc;
  desc.format = gfx::Format::R32G32B32A32_FLOAT;
  desc.dimension = gfx::ViewDimension::Texture2DArray;
  desc.mostDetailedMip = 0;
  desc.firstSlice = face;
  desc.sliceCount = 1;
  gfx::RenderTargetView* view = nullptr;
  EXPECT_GE(testRenderer().gpu.device->createRenderTargetView(cube->texture, &desc, &view), 0);
  return view;
}

// Each face of the point light's position cube holds surfaces at its own distance; both passes
// draw all six faces at once, and the middle of each face (more than three texels from its
// edges) holds that face's moments.
TEST_F(EffectPixels, PointShadowMomentsReachEveryCubeFace) {
  constexpr uint32_t size = 16;
  constexpr uint32_t cubeFlags = drawable | RT_CUBE;
  RenderTarget* positions =
      createRenderTarget(*testRenderer().gpu.device, cubeFlags, size, size, gfx::Format::R32G32B32A32_FLOAT, nullptr);
  RenderTarget* first = clearedTarget(cubeFlags, size, size, gfx::Format::R32G32B32A32_FLOAT, clearColour);
  RenderTarget* second = clearedTarget(cubeFlags, size, size, gfx::Format::R32G32B32A32_FLOAT, clearColour);
  const math::Vec3 light{1, 2, 3};
  for (uint32_t face = 0; face < 6; ++face) {
    // Face 0 gets distance 2 and face 5 gets 12. Each position lies straight along +y from the
    // light, so its distance from the light is d.
    const float d = 2.0f * static_cast<float>(face + 1);
    const float position[4] = {light.x, light.y + d, light.z, 1};
    gfx::RenderTargetView* view = faceView(positions, face);
    testRenderer().gpu.context->clearRenderTargetView(view, position);
    // Only the view is released; the cleared contents stay in the texture.
    gfx::safeRelease(view);
  }
  PostGenVSMCMEffect& vsm = *testRenderer().effects->postGenVSMCM;
  setViewport(size, size);
  bindTarget(first);
  vsm.setLight(light, size);
  vsm.applyFirst();
  testRenderer().gpu.context->psSetShaderResources(0, 1, &positions->shaderView);
  vsm.drawFaces();
  bindTarget(second);
  vsm.applySecond();
  testRenderer().gpu.context->psSetShaderResources(1, 1, &first->shaderView);
  vsm.drawFaces();
  // Two drawFaces calls, one per pass, must add up to 72 on the frame's index counter.
  EXPECT_EQ(testRenderer().gpu.frameIndexCount, 72u);

  for (uint32_t face = 0; face < 6; ++face) {
    const float d = 2.0f * static_cast<float>(face + 1);
    const std::vector<float> moments = textureFloats(second->texture, 0, face);
    // For size 16 this checks rows and columns 3 to 12 only.
    for (uint32_t y = 3; y <= size - 4; ++y) {
      for (uint32_t x = 3; x <= size - 4; ++x) {
        const std::size_t i = (std::size_t{y} * size + x) * 4;
        ASSERT_NEAR(moments[i], d, 1e-3f) << "face " << face << " texel " << x << ", " << y;
        ASSERT_NEAR(moments[i + 1], d * d, 1e-2f) << "face " << face << " texel " << x << ", " << y;
      }
    }
  }
  for (RenderTarget* target : {positions, first, second}) destroyRenderTarget(target);
}

// The kernel image's red channel, normalised: the weight of the taps -6 to 6.
std::vector<float> kernelWeights() {
  // Reads mip 0, slice 0 as bytes and takes the first of every four bytes of each texel. Each
  // value is scaled by 255 and then by the sum, so the returned weights add to 1.
  std::vector<uint8_t> texels;
  EXPECT_GE(gfx::readTexture(testRenderer().gpu.context,
                             testRenderer().frame.gaussKernelTexture->shaderView->resource(), 0, 0, texels),
            0);
  std::vector<float> weights;
  float sum = 0.0f;
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    weights.push_back(static_cast<float>(texels[i]) / 255.0f);
    sum += weights.back();
  }
  for (float& weight : weights) weight /= sum;
  return weights;
}

// A bright texel spreads along the row, then the column, with the kernel's normalised weights; the
// blurred image adds up to the texel.
TEST_F(EffectPixels, GlowBlurSpreadsATexelWithWeightsThatSumToOne) {
  ASSERT_NE(testRenderer().frame.gaussKernelTexture->shaderView, nullptr) << "the demo's kernel image";
  const std::vector<float> weights = kernelWeights();
  // Thirteen taps, offsets -6 to 6, so radius 6 indexes the centre weight.
  ASSERT_EQ(weights.size(), 13u);
  const int radius = 6;
  const uint32_t width = testRenderer().halfWidth;
  const uint32_t height = testRenderer().halfHeight;
  const int x0 = 100;
  const int y0 = 50;
  // Different values per channel, so a blur that mixed channels would fail the per-channel checks.
  const float impulse[3] = {1, 2, 4};
  std::vector<float> texels(std::size_t{width} * height * 4, 0.0f);
  const std::size_t at = (std::size_t{y0} * width + x0) * 4;
  for (int channel = 0; channel < 3; ++channel) texels[at + channel] = impulse[channel];
  // The image is the half-resolution size of the glow targets the blur writes into.
  RenderTarget* image = floatTexture(width, height, gfx::Format::R32G32B32A32_FLOAT, texels);

  PostBlurGlowEffect& blur = *testRenderer().effects->postBlurGlow;
  // The horizontal pass writes into the scratch target. The impulse image is bound at slot 0 after
  // apply.
  blur.applyHorizontal(testRenderer().frame.glowScratchTarget->targetView);
  testRenderer().gpu.context->psSetShaderResources(0, 1, &image->shaderView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  const std::vector<float> row = textureFloats(testRenderer().frame.glowScratchTarget->texture);
  // Checks offsets -7 to 7: the thirteen taps plus one texel on each side that must stay 0.
  for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
    const std::size_t i = (std::size_t{y0} * width + static_cast<std::size_t>(x0 + dx)) * 4;
    const float weight = std::abs(dx) <= radius ? weights[static_cast<std::size_t>(dx + radius)] : 0.0f;
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(row[i + channel], impulse[channel] * weight, 1e-5f) << "offset " << dx;
    }
  }

  // Clears the pipeline so the scratch target, bound for output by the first pass, is no longer
  // bound there when it is read as input.
  testRenderer().gpu.context->clearState();
  blur.applyVertical(testRenderer().frame.glowTarget->targetView);
  testRenderer().gpu.context->psSetShaderResources(0, 1, &testRenderer().frame.glowScratchTarget->shaderView);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  const std::vector<float> blurred = textureFloats(testRenderer().frame.glowTarget->texture);
  double sums[3] = {0, 0, 0};
  for (std::size_t i = 0; i < blurred.size(); i += 4) {
    for (int channel = 0; channel < 3; ++channel) sums[channel] += blurred[i + channel];
  }
  // Both passes' weights sum to 1, so each channel of the whole image must still add up to the
  // impulse (1, 2, 4).
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(sums[channel], impulse[channel], 1e-4);
  // The texel two rows below and three columns left of the impulse. Its red value is the vertical
  // weight at index 8 times the horizontal weight at index 3, times the impulse's red of 1.
  const std::size_t corner = (std::size_t{y0 + 2} * width + x0 - 3) * 4;
  EXPECT_NEAR(blurred[corner], weights[radius + 2] * weights[radius - 3], 1e-5f);
  destroyRenderTarget(image);
}

// A kernel image without weight (here five black texels) leaves the blur to the built-in 13-tap
// Gaussian of deviation 3: a bright texel spreads by its normalised weights.
TEST_F(EffectPixels, GlowBlurWithoutKernelWeightsFallsBackToAGaussian) {
  const uint32_t width = testRenderer().halfWidth;
  const uint32_t height = testRenderer().halfHeight;
  const int x0 = 100;
  const int y0 = 50;
  std::vector<float> texels(std::size_t{width} * height * 4, 0.0f);
  texels[(std::size_t{y0} * width + x0) * 4] = 1.0f;
  RenderTarget* image = floatTexture(width, height, gfx::Format::R32G32B32A32_FLOAT, texels);
  // Twenty zeros make a 5 x 1 kernel image with no weight. It is bound at slot 1, next to the
  // image at slot 0.
  RenderTarget* noWeights = floatTexture(5, 1, gfx::Format::R32G32B32A32_FLOAT, std::vector<float>(20, 0.0f));

  testRenderer().effects->postBlurGlow->applyHorizontal(testRenderer().frame.glowScratchTarget->targetView);
  gfx::ShaderResourceView* const views[2] = {image->shaderView, noWeights->shaderView};
  testRenderer().gpu.context->psSetShaderResources(0, 2, views);
  drawIndexedMesh(testDraw(), *testRenderer().frame.quadMesh);
  const std::vector<float> row = textureFloats(testRenderer().frame.glowScratchTarget->texture);
  double total = 0.0;
  // Deviation 3 means variance 9, so each tap is exp(-d^2 / 18). The total over d from -6 to 6
  // normalises the weights.
  for (int d = -6; d <= 6; ++d) total += std::exp(-0.5 * d * d / 9.0);
  for (int dx = -8; dx <= 8; ++dx) {
    const std::size_t i = (std::size_t{y0} * width + static_cast<std::size_t>(x0 + dx)) * 4;
    // For example, offset 0 expects 1 / total; offsets 7 and 8 expect 0.
    const double expected = std::abs(dx) <= 6 ? std::exp(-0.5 * dx * dx / 9.0) / total : 0.0;
    EXPECT_NEAR(row[i], expected, 1e-5) << "offset " << dx;
  }
  destroyRenderTarget(noWeights);
  destroyRenderTarget(image);
}

// A mesh vertex at a position, facing -z.
MeshVertex vertexAt(float x, float y, float z) {
  // The normal (0, 0, -1) is what the geometry test reads back as -1 in the normal target's z.
  return MeshVertex{{x, y, z, 1}, {0, 0, -1}, {0, 0}, {1, 0, 0}, {0, 1, 0}};
}

class GeometryPixels : public EffectPixels {
 protected:
  // Culling is turned off so the triangle is drawn whatever its winding is under each view.
  void SetUp() override {
    EffectPixels::SetUp();
    gfx::RasterizerDesc desc;
    desc.cullMode = gfx::CullMode::None;
    ASSERT_GE(testRenderer().gpu.device->createRasterizerState(desc, &noCulling), 0);
  }
  void TearDown() override {
    testRenderer().effects->standardGeometry->cubeMode = false;
    gfx::safeRelease(noCulling);
    destroyGpuMesh(mesh);
    for (RenderTarget*& target : targets) destroyRenderTarget(target);
  }

  // Four scene targets (position target cleared to (0, 0, 0, -1)) bound as render targets.
  void makeTargets(uint32_t flags, uint32_t size) {
    // The position target (index 2) is cleared with w -1, so a texel still at -1 shows nothing was
    // drawn there. Targets 1 and 3 hold normals and emission in the tests.
    const float positionClear[4] = {0, 0, 0, -1};
    gfx::RenderTargetView* views[4];
    for (int i = 0; i < 4; ++i) {
      targets[i] = clearedTarget(flags, size, size, gfx::Format::R32G32B32A32_FLOAT, i == 2 ? positionClear : clearColour);
      views[i] = targets[i]->targetView;
    }
    testRenderer().gpu.context->omSetRenderTargets(4, views, nullptr);
    testRenderer().gpu.context->rsSetState(noCulling);
    setViewport(size, size);
  }

  // One large triangle at depth z.
  void makeTriangle(float extent, float z) {
    // Its corners (-e, -e), (-e, 3e) and (3e, -e) have the edge x + y = 2e passing through (e, e).
    // So the triangle covers the square from -e to e; with e = 1 that is all of clip space.
    const MeshVertex vertices[3] = {vertexAt(-extent, -extent, z), vertexAt(-extent, 3 * extent, z),
                                    vertexAt(3 * extent, -extent, z)};
    const uint16_t indices[3] = {0, 1, 2};
    int32_t result = 0;
    mesh = createGpuMesh(*testRenderer().gpu.device, vertices, 3, sizeof(MeshVertex), indices, 3, nullptr, &result);
    ASSERT_GE(result, 0);
  }

  gfx::RasterizerState* noCulling = nullptr;
  GpuMesh* mesh = nullptr;
  RenderTarget* targets[4] = {};
};

// With identity view and projection the world position of each pixel is its clip position; the
// world matrix moves the triangle from z 0.25 to 0.5 (a transposed matrix would not).
TEST_F(GeometryPixels, AViewWritesWorldPositionsAndTheMeshColourAsEmission) {
  constexpr uint32_t size = 8;
  makeTargets(drawable, size);
  makeTriangle(1.0f, 0.25f);
  StandardGeometryEffect& geometry = *testRenderer().effects->standardGeometry;
  geometry.setView(&identityMatrix, identityMatrix, identityMatrix, {0, 0, -5});
  // Translation by 0.25 moves z from 0.25 to the expected 0.5. The expected emission is the
  // colour's rgb times its alpha 0.5, for example 0.2 * 0.5 = 0.1.
  geometry.setObject(math::matrixTranslation(0, 0, 0.25f), {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 1, 2, 3});
  geometry.apply();
  drawIndexedMesh(testDraw(), *mesh);

  const std::vector<float> positions = textureFloats(targets[2]->texture);
  const std::vector<float> normals = textureFloats(targets[1]->texture);
  const std::vector<float> emission = textureFloats(targets[3]->texture);
  for (uint32_t y = 0; y < size; ++y) {
    for (uint32_t x = 0; x < size; ++x) {
      const std::size_t i = (std::size_t{y} * size + x) * 4;
      // Pixel centres in clip space. For size 8, x 0 gives -0.875 and y 0 gives +0.875, since y
      // runs downward in the target.
      const float clipX = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
      const float clipY = 1.0f - (static_cast<float>(y) + 0.5f) / size * 2.0f;
      EXPECT_NEAR(positions[i], clipX, 1e-5f);
      EXPECT_NEAR(positions[i + 1], clipY, 1e-5f);
      EXPECT_NEAR(positions[i + 2], 0.5f, 1e-5f);
      // The w of 1 written by the draw replaces the cleared -1.
      EXPECT_EQ(positions[i + 3], 1.0f);
      EXPECT_NEAR(normals[i + 2], -1.0f, 1e-4f);
      EXPECT_NEAR(emission[i], 0.1f, 1e-5f);
      EXPECT_NEAR(emission[i + 1], 0.2f, 1e-5f);
      EXPECT_NEAR(emission[i + 2], 0.3f, 1e-5f);
    }
  }
}

// In cube mode one draw reaches every face that sees the mesh: a wall in front of +z fills the
// +z face and leaves the -z face as cleared.
TEST_F(GeometryPixels, CubeModeDrawsIntoTheFacesThatSeeTheMesh) {
  constexpr uint32_t size = 8;
  makeTargets(drawable | RT_CUBE, size);
  // A triangle 40 wide at z 5 spreads far past the +z face's view at that depth, so it fills that
  // face and reaches the edges of the side faces.
  makeTriangle(40.0f, 5.0f);
  CubeCamera camera;
  camera.position[updateSlot] = {0, 0, 0};
  setCubeProjection(camera, 0.1f, 100.0f);
  updateFaceViews(camera);
  StandardGeometryEffect& geometry = *testRenderer().effects->standardGeometry;
  geometry.cubeMode = true;
  // In cube mode the camera's face views are passed as the six-matrix array.
  geometry.setView(camera.faceView[updateSlot], camera.projection[updateSlot], identityMatrix, {0, 0, 0});
  geometry.setObject(identityMatrix, {0, 0, 0, 0}, {0.2f, 1, 2, 3});
  geometry.apply();
  drawIndexedMesh(testDraw(), *mesh);

  const std::size_t centre = (std::size_t{size / 2} * size + size / 2) * 4;
  // Slice 4 is read as the +z face, slice 5 as -z and slice 0 as +x. The centre is row 4, column
  // 4.
  const std::vector<float> front = textureFloats(targets[2]->texture, 0, 4);
  EXPECT_NEAR(front[centre + 2], 5.0f, 1e-4f);
  EXPECT_EQ(front[centre + 3], 1.0f);
  const std::vector<float> back = textureFloats(targets[2]->texture, 0, 5);
  EXPECT_EQ(back[centre + 3], -1.0f) << "nothing drawn behind the camera";
  const std::vector<float> side = textureFloats(targets[2]->texture, 0, 0);
  const std::size_t towardsFront = std::size_t{size / 2} * size * 4;  // the +x face's left edge looks along +z
  EXPECT_NEAR(side[towardsFront + 2], 5.0f, 1e-3f);
  // Column 7 of the +x face points away from +z, where nothing was drawn, so w stays -1.
  const std::size_t towardsBack = (std::size_t{size / 2} * size + size - 1) * 4;
  EXPECT_EQ(side[towardsBack + 3], -1.0f);
}

}  // namespace
}  // namespace glowmere::effects_test
