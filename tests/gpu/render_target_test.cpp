// createRenderTarget and its siblings on the shared headless device.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "gpu_test_support.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {
namespace {

// Uses the shared device as it is; the fixture adds nothing.
class RenderTargets : public GpuTest {};

// What one flags and format pair must yield.
struct FlagCase {
  uint32_t flags;
  gfx::Format format;
  bool shaderView, targetView, depthView, hasMips;
  uint32_t arraySize;
  // A full chain for the 64-texel side used below is 7 levels (64, 32, 16, 8, 4, 2, 1).
  bool fullChain;  // else one level
  gfx::ViewDimension shaderDimension;
  gfx::Format shaderFormat;
};

TEST_F(RenderTargets, EachFlagCombinationGivesItsViews) {
  using gfx::Format;
  using gfx::ViewDimension;
  // Read from the table: 3 gives colour and shader views with one level; 5 and 7 with R32_TYPELESS
  // give depth and shader views; 0x13 adds a full mip chain; 0x43 and 0x53 make a six-slice cube
  // with a full chain; 0x45 makes a one-level depth cube, which still reports hasMips.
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
    // Cube faces are square at 64 by 64, the rest 64 by 32. The longest side is 64 either way, so
    // a full chain is 7 levels in every case.
    RenderTarget* target = createRenderTarget(*device, c.flags, 64, c.arraySize == 6 ? 64 : 32, c.format, &result);
    ASSERT_NE(target, nullptr);
    EXPECT_GE(result, 0);
    EXPECT_EQ(target->shaderView != nullptr, c.shaderView);
    EXPECT_EQ(target->targetView != nullptr, c.targetView);
    EXPECT_EQ(target->depthView != nullptr, c.depthView);
    EXPECT_EQ(target->hasMips, c.hasMips);
    ASSERT_NE(target->texture, nullptr);
    ASSERT_EQ(target->texture->kind(), gfx::ResourceKind::Texture2D);
    // The kind was asserted just above, so this cast names the texture's real type.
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
    // Checks the target and depth views together and skips the null one. For a cube they are 2D
    // array views over all six slices, not cube views.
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

// A failed creation still returns a record. releaseRenderTarget empties it and can be repeated,
// and destroyRenderTarget frees it.
TEST_F(RenderTargets, AFailedCreationLeavesARecordThatReleasesSafely) {
  struct Case {
    const char* what;
    uint32_t flags;
    uint32_t width;
    gfx::Format format;
    bool hasTexture;
  };
  // In the third case the texture is made but no render-target view follows, since a depth format
  // cannot be drawn into as colour.
  const Case cases[] = {
      {"no size", 3, 0, gfx::Format::R32G32B32A32_FLOAT, false},
      {"no format", 3, 16, gfx::Format::UNKNOWN, false},
      {"a depth format as a colour target", 3, 16, gfx::Format::D32_FLOAT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t result = 0;
    RenderTarget* target = createRenderTarget(*device, c.flags, c.width, 16, c.format, &result);
    ASSERT_NE(target, nullptr);
    EXPECT_LT(result, 0);
    EXPECT_EQ(target->texture != nullptr, c.hasTexture);
    EXPECT_EQ(target->targetView, nullptr);
    EXPECT_FALSE(target->hasMips);
    // Empties the record's texture and views but keeps the record, which the next line shows.
    releaseRenderTarget(target);
    EXPECT_EQ(target->texture, nullptr);
    EXPECT_EQ(target->shaderView, nullptr);
    releaseRenderTarget(target);  // already empty: nothing happens
    destroyRenderTarget(target);
  }
  // Null is accepted.
  destroyRenderTarget(nullptr);
  // The result pointer may be null.
  destroyRenderTarget(createRenderTarget(*device, 3, 0, 0, gfx::Format::R32_FLOAT, nullptr));
}

TEST_F(RenderTargets, VolumeTargetHasShaderAndLayeredTargetViews) {
  int32_t result = -1;
  // 8 by 4 texels, 5 slices deep.
  RenderTarget* target = createVolumeTarget(*device, 8, 4, 5, &result);
  EXPECT_GE(result, 0);
  ASSERT_NE(target->texture, nullptr);
  EXPECT_EQ(target->texture->kind(), gfx::ResourceKind::Texture3D);
  const gfx::Texture3DDesc& desc = static_cast<gfx::Texture3D*>(target->texture)->desc();
  EXPECT_EQ(desc.depth, 5u);
  EXPECT_EQ(desc.format, gfx::Format::R32G32B32A32_FLOAT);
  ASSERT_NE(target->shaderView, nullptr);
  EXPECT_EQ(target->shaderView->desc().dimension, gfx::ViewDimension::Texture3D);
  ASSERT_NE(target->targetView, nullptr);
  // The target view spans all 5 depth slices as layers; the layered draw in the volume test writes
  // through it.
  EXPECT_EQ(target->targetView->desc().sliceCount, 5u);
  EXPECT_EQ(target->depthView, nullptr);
  EXPECT_FALSE(target->hasMips);
  destroyRenderTarget(target);
}

// Each test gets its own temporary folder, named from the run's random seed and the test's name,
// and removed in TearDown.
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
    // Removes the folder before the base TearDown; remove_all deletes its files too.
    std::filesystem::remove_all(folder);
    RenderTargets::TearDown();
  }
  std::string writePng(const char* name, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::string path = (folder / name).string();
    // Four channels, rows width * 4 bytes apart; stbi_write_png returns 0 on failure.
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0);
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(Files, LoadTextureReadsAPngWithAFullMipChain) {
  // Four RGBA texels: red, green, blue, then white at alpha 128.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  int32_t result = -1;
  RenderTarget* image = loadTexture(*device, writePng("image.png", 2, 2, rgba).c_str(), &result);
  EXPECT_GE(result, 0);
  ASSERT_NE(image->shaderView, nullptr);
  // The loaded image is held only through its shader view; the texture is reached through
  // resource().
  EXPECT_EQ(image->texture, nullptr);
  EXPECT_EQ(image->targetView, nullptr);
  EXPECT_EQ(image->depthView, nullptr);
  gfx::Resource* texture = image->shaderView->resource();
  // A 2×2 image gives a chain of two levels: 2×2 and 1×1.
  EXPECT_EQ(static_cast<gfx::Texture2D*>(texture)->desc().mipLevels, 2u);
  EXPECT_EQ(readBytes(texture), rgba) << "rows from the top, as stored in the file";
  const std::vector<uint8_t> average = readBytes(texture, 1);
  // Red mean (255 + 0 + 0 + 255) / 4 = 127.5, rounding to 127 or 128.
  EXPECT_NEAR(average[0], 128, 1);
  // Alpha mean (255 × 3 + 128) / 4 = 223.25.
  EXPECT_NEAR(average[3], 223, 1);
  destroyRenderTarget(image);
}

// The mean of the source texels that destination texel (x, y) covers, each weighted by the part
// of it that lies in the destination texel's footprint: a box filter as an area integral.
double boxMean(const std::vector<uint8_t>& above, int width, int height, int smallerWidth, int smallerHeight, int x,
               int y, int channel) {
  // The length of [from, to] that falls inside source texel [texel, texel + 1]; 0 when they do not
  // meet.
  const auto overlap = [](double from, double to, int texel) {
    return std::max(0.0, std::min(to, texel + 1.0) - std::max(from, static_cast<double>(texel)));
  };
  // The footprint of destination texel x in source units. For 37 halved to 18, x = 0 spans [0,
  // 2.056): source texels 0 and 1 weigh 1 each and texel 2 weighs 0.056.
  const double x0 = x * double(width) / smallerWidth, x1 = (x + 1) * double(width) / smallerWidth;
  const double y0 = y * double(height) / smallerHeight, y1 = (y + 1) * double(height) / smallerHeight;
  double sum = 0, weights = 0;
  for (int sy = 0; sy < height; ++sy) {
    for (int sx = 0; sx < width; ++sx) {
      const double weight = overlap(x0, x1, sx) * overlap(y0, y1, sy);
      sum += weight * above[(static_cast<size_t>(sy) * width + sx) * 4 + channel];
      weights += weight;
    }
  }
  // The weights add up to the footprint's area, which is never 0.
  return sum / weights;
}

// The loader makes the smaller levels itself, each the one above it halved by a box filter. Where
// a side halves exactly, that is what the driver's own mipmap generation makes (up to the rounding
// of each level); where a side is odd, each texel is the mean of the area it covers.
TEST_F(Files, LoadTextureMakesEachSmallerLevelAsTheBoxMeanOfTheOneAbove) {
  struct Case {
    int width, height;
  };
  // 64×64 halves exactly at every level; 48×20 halves exactly twice, then 12×5 has an odd side;
  // 37×21 is odd at once; 1×9 has a side already at 1.
  for (const Case c : {Case{64, 64}, Case{48, 20}, Case{37, 21}, Case{1, 9}}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    // A fixed linear congruential sequence, so each run writes the same image; the top byte of
    // each step is the noisiest.
    uint32_t noise = 12345;
    for (uint8_t& channel : rgba) {
      noise = noise * 1664525u + 1013904223u;
      channel = static_cast<uint8_t>(noise >> 24);
    }
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    int32_t result = -1;
    RenderTarget* image =
        loadTexture(*device, writePng((name + ".png").c_str(), c.width, c.height, rgba).c_str(), &result);
    ASSERT_GE(result, 0) << name;
    gfx::Resource* loaded = image->shaderView->resource();

    // mipLevels 0 asks for a full chain. miscGenerateMips needs the render-target bind, so the
    // driver can build the reference levels.
    gfx::Texture2DDesc desc{static_cast<uint32_t>(c.width), static_cast<uint32_t>(c.height), 0, 1,
                            gfx::Format::R8G8B8A8_UNORM, gfx::bindShaderResource | gfx::bindRenderTarget,
                            gfx::miscGenerateMips};
    gfx::Texture2D* texture = nullptr;
    ASSERT_GE(device->createTexture2D(desc, nullptr, &texture), 0);
    Ref<gfx::Texture2D> generated(texture);
    context->updateSubresource(texture, 0, rgba.data(), 0, 0);
    gfx::ShaderResourceView* view = nullptr;
    ASSERT_GE(device->createShaderResourceView(texture, nullptr, &view), 0);
    Ref<gfx::ShaderResourceView> generatedView(view);
    context->generateMips(view);

    // The loader must make as many levels as the driver's full chain.
    const uint32_t levels = texture->desc().mipLevels;
    ASSERT_EQ(static_cast<gfx::Texture2D*>(loaded)->desc().mipLevels, levels) << name;
    EXPECT_EQ(readBytes(loaded, 0), rgba) << name;
    bool exactSoFar = true;
    int width = c.width, height = c.height;
    for (uint32_t level = 1; level < levels; ++level) {
      const std::vector<uint8_t> above = readBytes(loaded, level - 1);
      const std::vector<uint8_t> ours = readBytes(loaded, level);
      // Each side halves rounding down, never below 1.
      const int smallerWidth = std::max(1, width / 2), smallerHeight = std::max(1, height / 2);
      ASSERT_EQ(ours.size(), static_cast<size_t>(smallerWidth) * smallerHeight * 4) << name << " level " << level;
      // Once any level above had an odd side other than 1, the driver's levels no longer match a
      // box mean, and every later level inherits the difference. For 48×20 the comparison stops at
      // 6×2, made from 12×5.
      exactSoFar = exactSoFar && (width == 1 || width % 2 == 0) && (height == 1 || height % 2 == 0);
      if (exactSoFar) {
        const std::vector<uint8_t> drivers = readBytes(texture, level);
        int largest = 0;
        // Up to 3 per channel is allowed, for rounding that builds up level by level in both
        // chains.
        for (size_t i = 0; i < ours.size(); ++i) largest = std::max(largest, std::abs(ours[i] - drivers[i]));
        EXPECT_LE(largest, 3) << name << " level " << level << ": the driver's own level differs";
      }
      double largest = 0;
      for (int y = 0; y < smallerHeight; ++y) {
        for (int x = 0; x < smallerWidth; ++x) {
          for (int channel = 0; channel < 4; ++channel) {
            const double mean = boxMean(above, width, height, smallerWidth, smallerHeight, x, y, channel);
            largest = std::max(largest, std::abs(ours[(static_cast<size_t>(y) * smallerWidth + x) * 4 + channel] - mean));
          }
        }
      }
      // Measured against our own level above, not the original image, so this check does not add
      // up rounding across levels.
      EXPECT_LE(largest, 1.0) << name << " level " << level << ": not the box mean of the level above";
      width = smallerWidth;
      height = smallerHeight;
    }
    destroyRenderTarget(image);
  }
}

TEST_F(Files, AMissingOrBrokenImageLeavesTheViewNull) {
  std::filesystem::path broken = folder / "broken.png";
  // A file with a .png name but text content.
  FILE* file = std::fopen(broken.c_str(), "wb");
  std::fputs("not an image", file);
  std::fclose(file);
  struct Case {
    std::string path;
    int32_t expected;
  };
  // A missing file and an unreadable one give different results, but both return a record.
  for (const Case& c : {Case{(folder / "missing.png").string(), gfx::resultFileNotFound},
                        Case{broken.string(), gfx::resultInvalidData}}) {
    int32_t result = 0;
    RenderTarget* image = loadTexture(*device, c.path.c_str(), &result);
    EXPECT_EQ(result, c.expected) << c.path;
    EXPECT_EQ(image->shaderView, nullptr);
    destroyRenderTarget(image);
  }
}

TEST_F(Files, SpriteSetHoldsThePointsAndTheImage) {
  // The points are compared byte for byte with the vertex buffer below, so the buffer must hold
  // SpritePoint exactly as laid out.
  const SpritePoint points[] = {{{0, 10, 0}, 0.05f, 0.7f, 0.9f, 0.5f}, {{0, 10, 0}, 0.05f, 0.12f, -10.0f / 9.0f, 0}};
  const std::string image = writePng("halo.png", 1, 1, {1, 2, 3, 4});
  int32_t result = -1;
  SpriteSet* set = createSpriteSet(*device, image.c_str(), points, 2, &result);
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
  set = createSpriteSet(*device, (folder / "none.png").c_str(), points, 2, &result);
  EXPECT_EQ(result, gfx::resultFileNotFound);
  EXPECT_NE(set->vertexBuffer, nullptr);
  ASSERT_NE(set->image, nullptr);
  EXPECT_EQ(set->image->shaderView, nullptr);
  destroySpriteSet(set);

  // No points: no buffer, and no image either.
  set = createSpriteSet(*device, image.c_str(), points, 0, &result);
  EXPECT_LT(result, 0);
  EXPECT_EQ(set->vertexBuffer, nullptr);
  EXPECT_EQ(set->image, nullptr);
  destroySpriteSet(set);
  // Null is accepted.
  destroySpriteSet(nullptr);
}

}  // namespace
}  // namespace glowmere::gpu_test
