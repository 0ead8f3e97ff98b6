// createRenderTarget and its siblings on the shared headless device.
#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "gpu/device_globals.h"
#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "gpu_test_support.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {
namespace {

class RenderTargets : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    glowmere::device = GpuTest::device;
  }
  void TearDown() override { glowmere::device = nullptr; }
};

struct FlagCase {
  uint32_t flags;
  gfx::Format format;
  bool shaderView, targetView, depthView, hasMips;
  uint32_t arraySize;
  bool fullChain;  // else one level
  gfx::ViewDimension shaderDimension;
  gfx::Format shaderFormat;
};

TEST_F(RenderTargets, EachFlagCombinationGivesItsViews) {
  using gfx::Format;
  using gfx::ViewDimension;
  const FlagCase cases[] = {
      {3, Format::R32G32B32A32_FLOAT, true, true, false, false, 1, false, ViewDimension::Texture2D, Format::R32G32B32A32_FLOAT},
      {3, Format::R32G32_FLOAT, true, true, false, false, 1, false, ViewDimension::Texture2D, Format::R32G32_FLOAT},
      {3, Format::R32_FLOAT, true, true, false, false, 1, false, ViewDimension::Texture2D, Format::R32_FLOAT},
      {5, Format::R32_TYPELESS, true, false, true, false, 1, false, ViewDimension::Texture2D, Format::R32_FLOAT},
      {7, Format::R32_TYPELESS, true, false, true, false, 1, false, ViewDimension::Texture2D, Format::R32_FLOAT},
      {0x13, Format::R32G32_FLOAT, true, true, false, true, 1, true, ViewDimension::Texture2D, Format::R32G32_FLOAT},
      {0x43, Format::R32G32B32A32_FLOAT, true, true, false, true, 6, true, ViewDimension::TextureCube, Format::R32G32B32A32_FLOAT},
      {0x43, Format::R32G32_FLOAT, true, true, false, true, 6, true, ViewDimension::TextureCube, Format::R32G32_FLOAT},
      {0x45, Format::R32_TYPELESS, true, false, true, true, 6, false, ViewDimension::TextureCube, Format::R32_FLOAT},
      {0x53, Format::R32G32B32A32_FLOAT, true, true, false, true, 6, true, ViewDimension::TextureCube, Format::R32G32B32A32_FLOAT},
      {0x53, Format::R32G32_FLOAT, true, true, false, true, 6, true, ViewDimension::TextureCube, Format::R32G32_FLOAT},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    int32_t result = -1;
    RenderTarget* target = createRenderTarget(c.flags, 64, c.arraySize == 6 ? 64 : 32, c.format, &result);
    ASSERT_NE(target, nullptr);
    EXPECT_GE(result, 0);
    EXPECT_EQ(target->shaderView != nullptr, c.shaderView);
    EXPECT_EQ(target->targetView != nullptr, c.targetView);
    EXPECT_EQ(target->depthView != nullptr, c.depthView);
    EXPECT_EQ(target->hasMips, c.hasMips);
    ASSERT_NE(target->texture, nullptr);
    ASSERT_EQ(target->texture->kind(), gfx::ResourceKind::Texture2D);
    const gfx::Texture2DDesc& desc = static_cast<gfx::Texture2D*>(target->texture)->desc();
    EXPECT_EQ(desc.arraySize, c.arraySize);
    EXPECT_EQ(desc.mipLevels, c.fullChain ? 7u : 1u);
    EXPECT_EQ((desc.miscFlags & gfx::miscGenerateMips) != 0, c.fullChain);
    EXPECT_EQ((desc.miscFlags & gfx::miscTextureCube) != 0, c.arraySize == 6);
    EXPECT_EQ((desc.bindFlags & gfx::bindRenderTarget) != 0, c.targetView);
    EXPECT_EQ((desc.bindFlags & gfx::bindDepthStencil) != 0, c.depthView);
    EXPECT_EQ(target->shaderView->desc().dimension, c.shaderDimension);
    EXPECT_EQ(target->shaderView->desc().format, c.shaderFormat);
    EXPECT_EQ(target->shaderView->desc().mipLevels, desc.mipLevels) << "the shader view covers every level";
    for (const gfx::View* view : {static_cast<gfx::View*>(target->targetView), static_cast<gfx::View*>(target->depthView)}) {
      if (view == nullptr) continue;
      EXPECT_EQ(view->desc().mostDetailedMip, 0u);
      EXPECT_EQ(view->desc().firstSlice, 0u);
      EXPECT_EQ(view->desc().sliceCount, c.arraySize) << "a cube's view covers all six faces";
      EXPECT_EQ(view->desc().dimension, c.arraySize == 6 ? gfx::ViewDimension::Texture2DArray : gfx::ViewDimension::Texture2D);
    }
    if (target->depthView != nullptr) {
      EXPECT_EQ(target->depthView->desc().format, Format::D32_FLOAT);
    }
    destroyRenderTarget(target);
  }
}

TEST_F(RenderTargets, AFailedCreationLeavesARecordThatReleasesSafely) {
  struct Case {
    const char* what;
    uint32_t flags;
    uint32_t width;
    gfx::Format format;
    bool hasTexture;
  };
  const Case cases[] = {
      {"no size", 3, 0, gfx::Format::R32G32B32A32_FLOAT, false},
      {"no format", 3, 16, gfx::Format::UNKNOWN, false},
      {"a depth format as a colour target", 3, 16, gfx::Format::D32_FLOAT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t result = 0;
    RenderTarget* target = createRenderTarget(c.flags, c.width, 16, c.format, &result);
    ASSERT_NE(target, nullptr);
    EXPECT_LT(result, 0);
    EXPECT_EQ(target->texture != nullptr, c.hasTexture);
    EXPECT_EQ(target->targetView, nullptr);
    EXPECT_FALSE(target->hasMips);
    releaseRenderTarget(target);
    EXPECT_EQ(target->texture, nullptr);
    EXPECT_EQ(target->shaderView, nullptr);
    releaseRenderTarget(target);  // already empty: nothing happens
    destroyRenderTarget(target);
  }
  destroyRenderTarget(nullptr);
  // The result pointer may be null.
  destroyRenderTarget(createRenderTarget(3, 0, 0, gfx::Format::R32_FLOAT, nullptr));
}

TEST_F(RenderTargets, WithoutADeviceNothingIsMade) {
  glowmere::device = nullptr;
  int32_t result = 0;
  RenderTarget* target = createRenderTarget(3, 8, 8, gfx::Format::R32_FLOAT, &result);
  EXPECT_LT(result, 0);
  EXPECT_EQ(target->texture, nullptr);
  destroyRenderTarget(target);
}

TEST_F(RenderTargets, VolumeTargetHasShaderAndLayeredTargetViews) {
  int32_t result = -1;
  RenderTarget* target = createVolumeTarget(8, 4, 5, &result);
  EXPECT_GE(result, 0);
  ASSERT_NE(target->texture, nullptr);
  EXPECT_EQ(target->texture->kind(), gfx::ResourceKind::Texture3D);
  const gfx::Texture3DDesc& desc = static_cast<gfx::Texture3D*>(target->texture)->desc();
  EXPECT_EQ(desc.depth, 5u);
  EXPECT_EQ(desc.format, gfx::Format::R32G32B32A32_FLOAT);
  ASSERT_NE(target->shaderView, nullptr);
  EXPECT_EQ(target->shaderView->desc().dimension, gfx::ViewDimension::Texture3D);
  ASSERT_NE(target->targetView, nullptr);
  EXPECT_EQ(target->targetView->desc().sliceCount, 5u);
  EXPECT_EQ(target->depthView, nullptr);
  EXPECT_FALSE(target->hasMips);
  destroyRenderTarget(target);
}

class Files : public RenderTargets {
 protected:
  void SetUp() override {
    RenderTargets::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("glowmere_gpu_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    RenderTargets::TearDown();
  }
  std::string writePng(const char* name, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::string path = (folder / name).string();
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0);
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(Files, LoadTextureReadsAPngWithAFullMipChain) {
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  int32_t result = -1;
  RenderTarget* image = loadTexture(writePng("image.png", 2, 2, rgba).c_str(), &result);
  EXPECT_GE(result, 0);
  ASSERT_NE(image->shaderView, nullptr);
  EXPECT_EQ(image->texture, nullptr);
  EXPECT_EQ(image->targetView, nullptr);
  EXPECT_EQ(image->depthView, nullptr);
  gfx::Resource* texture = image->shaderView->resource();
  EXPECT_EQ(static_cast<gfx::Texture2D*>(texture)->desc().mipLevels, 2u);
  EXPECT_EQ(readBytes(texture), rgba) << "rows from the top, as stored in the file";
  const std::vector<uint8_t> average = readBytes(texture, 1);
  EXPECT_NEAR(average[0], 128, 1);
  EXPECT_NEAR(average[3], 223, 1);
  destroyRenderTarget(image);
}

TEST_F(Files, AMissingOrBrokenImageLeavesTheViewNull) {
  std::filesystem::path broken = folder / "broken.png";
  FILE* file = std::fopen(broken.c_str(), "wb");
  std::fputs("not an image", file);
  std::fclose(file);
  struct Case {
    std::string path;
    int32_t expected;
  };
  for (const Case& c : {Case{(folder / "missing.png").string(), gfx::resultFileNotFound},
                        Case{broken.string(), gfx::resultInvalidData}}) {
    int32_t result = 0;
    RenderTarget* image = loadTexture(c.path.c_str(), &result);
    EXPECT_EQ(result, c.expected) << c.path;
    EXPECT_EQ(image->shaderView, nullptr);
    destroyRenderTarget(image);
  }
}

TEST_F(Files, SpriteSetHoldsThePointsAndTheImage) {
  const SpritePoint points[] = {{{0, 10, 0}, 0.05f, 0.7f, 0.9f, 0.5f}, {{0, 10, 0}, 0.05f, 0.12f, -10.0f / 9.0f, 0}};
  const std::string image = writePng("halo.png", 1, 1, {1, 2, 3, 4});
  int32_t result = -1;
  SpriteSet* set = createSpriteSet(image.c_str(), points, 2, &result);
  EXPECT_GE(result, 0);
  EXPECT_EQ(set->spriteCount, 2u);
  ASSERT_NE(set->vertexBuffer, nullptr);
  std::vector<uint8_t> contents;
  ASSERT_GE(gfx::readBuffer(context, set->vertexBuffer, contents), 0);
  ASSERT_EQ(contents.size(), sizeof(points));
  EXPECT_EQ(std::memcmp(contents.data(), points, sizeof(points)), 0);
  ASSERT_NE(set->image, nullptr);
  EXPECT_NE(set->image->shaderView, nullptr);
  destroySpriteSet(set);

  // A missing image: the points are there, the image record has no view, the result says why.
  set = createSpriteSet((folder / "none.png").c_str(), points, 2, &result);
  EXPECT_EQ(result, gfx::resultFileNotFound);
  EXPECT_NE(set->vertexBuffer, nullptr);
  ASSERT_NE(set->image, nullptr);
  EXPECT_EQ(set->image->shaderView, nullptr);
  destroySpriteSet(set);

  // No points: no buffer, and no image either.
  set = createSpriteSet(image.c_str(), points, 0, &result);
  EXPECT_LT(result, 0);
  EXPECT_EQ(set->vertexBuffer, nullptr);
  EXPECT_EQ(set->image, nullptr);
  destroySpriteSet(set);
  destroySpriteSet(nullptr);
}

}  // namespace
}  // namespace glowmere::gpu_test
