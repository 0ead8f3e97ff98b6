// What the effects' parameter operations leave in their constant buffers (read back from the GPU
// buffer), at the offsets the shader files read.
#include "core/globals.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/frame_resources.h"

namespace glowmere::effects_test {
namespace {

// A matrix whose sixteen elements are base, base + 1, ... row by row.
math::Matrix countingMatrix(float base) {
  // Every element differs from the others, so a misplaced or transposed element fails the
  // comparison. For example, base 100 puts 106 at m[1][2] and 109 at m[2][1].
  math::Matrix m;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) m.m[row][column] = base + static_cast<float>(row * 4 + column);
  }
  return m;
}

// The floats of a buffer from offset (bytes) on, count of them.
std::vector<float> slice(const std::vector<float>& floats, std::size_t offset, std::size_t count) {
  // The offset is in bytes and is divided by four to give a float index. Offset 384 with count 16
  // gives floats 96 to 111. The offset plus the count must stay inside the buffer.
  return {floats.begin() + static_cast<std::ptrdiff_t>(offset / 4),
          floats.begin() + static_cast<std::ptrdiff_t>(offset / 4 + count)};
}

// Takes the sixteen floats in memory order (row by row), so a buffer written transposed would not
// compare equal.
std::vector<float> floatsOf(const math::Matrix& m) { return {&m.m[0][0], &m.m[0][0] + 16}; }

class EffectConstants : public EffectsTest {
 protected:
  // The effects belong to the shared test renderer, so a test that leaves cubeMode true would
  // change how later tests' setView calls fill the buffers.
  void TearDown() override {
    testRenderer().effects->standardGeometry->cubeMode = false;
    testRenderer().effects->envGeometry->cubeMode = false;
    testRenderer().effects->water->cubeMode = false;
  }
};

// Each geometry effect's view buffer is 528 bytes: six 64-byte face matrices (0 to 383), then a
// matrix at 384, a matrix at 448 and the eye at 512. A cube-mode setView fills all six faces. The
// following 2D setView replaces only face 0, so faces 1 to 5 still hold the cube pass's values.
TEST_F(EffectConstants, GeometryViewOutsideCubeModeRewritesOnlyTheFirstFace) {
  for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(testRenderer().effects->standardGeometry),
                                     static_cast<MeshGeometryEffect*>(testRenderer().effects->envGeometry)}) {
    math::Matrix faces[6];
    for (int face = 0; face < 6; ++face) faces[face] = countingMatrix(100.0f * static_cast<float>(face + 1));
    effect->cubeMode = true;
    // In cube mode setView reads six matrices from the array. Face f holds countingMatrix(100 * (f
    // + 1)), so each face's values can be told apart.
    effect->setView(faces, countingMatrix(-50), countingMatrix(-90), {1, 2, 3});
    effect->cubeMode = false;
    const math::Matrix view2D = countingMatrix(7000);
    // Outside cube mode only the one matrix behind this pointer is expected in the buffer.
    effect->setView(&view2D, countingMatrix(8000), identityMatrix, {4, 5, 6});

    const std::vector<float> buffer = bufferFloats(effect->viewBuffer.buffer);
    ASSERT_EQ(buffer.size(), 528u / 4);
    EXPECT_EQ(slice(buffer, 0, 16), floatsOf(view2D));
    for (int face = 1; face < 6; ++face) {
      EXPECT_EQ(slice(buffer, 64u * face, 16), floatsOf(faces[face])) << "face " << face << " kept from the cube pass";
    }
    EXPECT_EQ(slice(buffer, 384, 16), floatsOf(countingMatrix(8000)));
    EXPECT_EQ(slice(buffer, 448, 16), floatsOf(identityMatrix));
    // The eye's three components are stored with a fourth component of 1.
    EXPECT_EQ(slice(buffer, 512, 4), (std::vector<float>{4, 5, 6, 1}));
  }
}

// A 96-byte object buffer: world matrix at 0, colour at 64, material at 80. The colour buffer must
// read white both before and after setObject, so setObject does not write to it.
TEST_F(EffectConstants, GeometryColourIsWhiteAndTheObjectHoldsWorldColourAndMaterial) {
  for (MeshGeometryEffect* effect : {static_cast<MeshGeometryEffect*>(testRenderer().effects->standardGeometry),
                                     static_cast<MeshGeometryEffect*>(testRenderer().effects->envGeometry)}) {
    EXPECT_EQ(bufferFloats(effect->colorBuffer.buffer), (std::vector<float>{1, 1, 1, 1}));
    effect->setObject(countingMatrix(10), {0.1f, 0.2f, 0.3f, 0.4f}, {0.2f, 1, 2, 3});
    const std::vector<float> buffer = bufferFloats(effect->objectBuffer.buffer);
    ASSERT_EQ(buffer.size(), 96u / 4);
    EXPECT_EQ(slice(buffer, 0, 16), floatsOf(countingMatrix(10)));
    EXPECT_EQ(slice(buffer, 64, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(slice(buffer, 80, 4), (std::vector<float>{0.2f, 1, 2, 3}));
    EXPECT_EQ(bufferFloats(effect->colorBuffer.buffer), (std::vector<float>{1, 1, 1, 1}));
  }
}

// The water view buffer is 480 bytes. The cube pass writes all six faces; the 2D pass then puts
// faces[3] into face 0 and leaves face 1 as faces[1]. The eye keeps only x and y (the z of 9 is
// dropped, and the last two lanes are 0). The size 512 x 384 is stored as floats at 464.
TEST_F(EffectConstants, WaterViewHoldsTheEyeInXAndYAndTheSizeAsFloats) {
  WaterEffect& water = *testRenderer().effects->water;
  math::Matrix faces[6];
  for (int face = 0; face < 6; ++face) faces[face] = countingMatrix(100.0f * static_cast<float>(face + 1));
  water.cubeMode = true;
  water.setView(faces, countingMatrix(-50), {1, 2, 3}, 256, 256);
  water.cubeMode = false;
  water.setView(&faces[3], countingMatrix(900), {7.5f, -2.25f, 9}, 512, 384);
  const std::vector<float> buffer = bufferFloats(water.viewBuffer.buffer);
  ASSERT_EQ(buffer.size(), 480u / 4);
  EXPECT_EQ(slice(buffer, 0, 16), floatsOf(faces[3]));
  EXPECT_EQ(slice(buffer, 64, 16), floatsOf(faces[1]));
  EXPECT_EQ(slice(buffer, 384, 16), floatsOf(countingMatrix(900)));
  EXPECT_EQ(slice(buffer, 448, 4), (std::vector<float>{7.5f, -2.25f, 0, 0}));
  EXPECT_EQ(slice(buffer, 464, 4), (std::vector<float>{512, 384, 0, 0}));
}

// After the world matrix, colour and material, the 128-byte water object buffer holds a fixed
// (0.5, 0.5, 0.5, 1) at 96. At 112 it holds the time, repeated in all four lanes (2.5 four times).
TEST_F(EffectConstants, WaterObjectAddsTheEncodingCentreAndTheTime) {
  WaterEffect& water = *testRenderer().effects->water;
  water.setObject(countingMatrix(3), {0, 0.3f, 0.5f, 0.8f}, {0.1f, 0.8f, 3, 5}, 2.5f);
  const std::vector<float> buffer = bufferFloats(water.objectBuffer.buffer);
  ASSERT_EQ(buffer.size(), 128u / 4);
  EXPECT_EQ(slice(buffer, 0, 16), floatsOf(countingMatrix(3)));
  EXPECT_EQ(slice(buffer, 64, 4), (std::vector<float>{0, 0.3f, 0.5f, 0.8f}));
  EXPECT_EQ(slice(buffer, 80, 4), (std::vector<float>{0.1f, 0.8f, 3, 5}));
  EXPECT_EQ(slice(buffer, 96, 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(slice(buffer, 112, 4), (std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f}));
}

TEST_F(EffectConstants, ShadowLightsAtTheirOffsets) {
  // The point light's buffer holds the position with w 1, then the size and its reciprocal (1 /
  // 256 = 0.00390625), then two zeros.
  testRenderer().effects->postGenVSMCM->setLight({1, -2, 3}, 256);
  EXPECT_EQ(bufferFloats(testRenderer().effects->postGenVSMCM->lightBuffer.buffer),
            (std::vector<float>{1, -2, 3, 1, 256, 0.00390625f, 0, 0}));

  // The spot light buffer is 176 bytes: two matrices (0 and 64), then 48 bytes from 128. Those 48
  // bytes are position with w 1, then colour, then direction with w 1.
  testRenderer().effects->postShadow->setLight(countingMatrix(1), countingMatrix(20), {4, 5, 6},
                                               {0.9f, 0.8f, 0.7f, 0.5f}, {-1, -2, -3});
  const std::vector<float> spot = bufferFloats(testRenderer().effects->postShadow->lightBuffer.buffer);
  ASSERT_EQ(spot.size(), 176u / 4);
  EXPECT_EQ(slice(spot, 0, 16), floatsOf(countingMatrix(1)));
  EXPECT_EQ(slice(spot, 64, 16), floatsOf(countingMatrix(20)));
  EXPECT_EQ(slice(spot, 128, 12), (std::vector<float>{4, 5, 6, 1, 0.9f, 0.8f, 0.7f, 0.5f, -1, -2, -3, 1}));
}

// A fresh effect outside the renderer's set. After create, its light buffer already holds a
// position at the origin with w 1 and zeros elsewhere. It is released here because nothing else
// owns it.
TEST_F(EffectConstants, PointShadowStartsAtTheOriginWithZeros) {
  PostShadowCMEffect effect;
  int32_t result = 0;
  effect.create(testDraw(), result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(bufferFloats(effect.lightBuffer.buffer), (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  effect.release();
}

struct ShapeCase {
  uint32_t width;
  uint32_t height;
  float sx;
  float sy;
};

// The longer side gets factor 1 and the shorter side gets long / short. For example, 1024 x 768
// gives sy = 1024 / 768 = 4/3, and 600 x 800 gives sx = 800 / 600. A square gives 1 and 1. The
// 1025 x 769 case shows the ratio is computed from the sizes, not rounded to 4/3.
TEST_F(EffectConstants, ScreenShapeFactorsFollowTheLongerSide) {
  const ShapeCase cases[] = {
      {1024, 768, 1.0f, 4.0f / 3.0f}, {768, 1024, 4.0f / 3.0f, 1.0f}, {600, 800, 4.0f / 3.0f, 1.0f},
      {500, 500, 1.0f, 1.0f},         {1025, 769, 1.0f, 1025.0f / 769.0f},
  };
  for (const ShapeCase& shape : cases) {
    const ScreenShape factors = screenShapeOf(shape.width, shape.height);
    EXPECT_FLOAT_EQ(factors.sx, shape.sx) << shape.width << " x " << shape.height;
    EXPECT_FLOAT_EQ(factors.sy, shape.sy) << shape.width << " x " << shape.height;
  }
}

TEST_F(EffectConstants, SpriteScreenBufferFollowsTheRenderSizeAndEverySetScreenSize) {
  // The renderer's set, made for the default 1024 x 768 render size.
  SpriteEffect& sprite = *testRenderer().effects->sprite;
  // At 1024 x 768 the shape is (1, 4/3), stored with two trailing zeros.
  EXPECT_EQ(bufferFloats(sprite.screenBuffer.buffer), (std::vector<float>{1, 4.0f / 3.0f, 0, 0}));
  const ScreenShape tall = screenShapeOf(600, 800);
  sprite.setScreenSize(tall.sx, tall.sy);
  EXPECT_EQ(bufferFloats(sprite.screenBuffer.buffer), (std::vector<float>{4.0f / 3.0f, 1, 0, 0}));
  // Restores the shared sprite's buffer to the renderer's own size so later tests see the default.
  const ScreenShape wide = screenShapeOf(testRenderer().width, testRenderer().height);
  sprite.setScreenSize(wide.sx, wide.sy);

  // A second effect set created at 300 x 300 already has a square screen shape (1, 1) without any
  // setScreenSize call.
  EffectSet square;
  int32_t result = 0;
  square.create(testDraw(), 300, 300, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(bufferFloats(square.sprite->screenBuffer.buffer), (std::vector<float>{1, 1, 0, 0}));
  square.release();
}

// Depth test Less with writes and no stencil. The stencil masks and per-face operations are still
// checked at the values the state was created with.
TEST_F(EffectConstants, SpriteDepthStateTestsLessAndWritesWithoutStencil) {
  const gfx::DepthStencilDesc& desc = testRenderer().effects->sprite->depthState->desc();
  EXPECT_TRUE(desc.depthEnable);
  EXPECT_EQ(desc.depthWriteMask, gfx::DepthWriteMask::All);
  EXPECT_EQ(desc.depthFunc, gfx::ComparisonFunc::Less);
  EXPECT_FALSE(desc.stencilEnable);
  EXPECT_EQ(desc.stencilReadMask, 0xFF);
  EXPECT_EQ(desc.stencilWriteMask, 0x00);
  for (const gfx::DepthStencilOpDesc& face : {desc.frontFace, desc.backFace}) {
    EXPECT_EQ(face.stencilFailOp, gfx::StencilOp::Zero);
    EXPECT_EQ(face.stencilDepthFailOp, gfx::StencilOp::Zero);
    EXPECT_EQ(face.stencilPassOp, gfx::StencilOp::Keep);
    EXPECT_EQ(face.stencilFunc, gfx::ComparisonFunc::NotEqual);
  }
}

}  // namespace
}  // namespace glowmere::effects_test
