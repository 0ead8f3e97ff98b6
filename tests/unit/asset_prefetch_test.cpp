// Files read ahead on a thread of their own: what the prefetch hands out is what reading the file
// gives; a file it cannot read is left to be read (and reported) where it is needed; ending it
// while it still reads stops it.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "formats/mesh_import.h"
#include "gpu/asset_prefetch.h"

namespace glowmere {
namespace {

constexpr const char* triangle =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n";

class Prefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> rgba(12 * 10 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37);
    image = folder.path("image.png");
    ASSERT_NE(stbi_write_png(image.c_str(), 12, 10, 4, rgba.data(), 12 * 4), 0);
    mesh = folder.write("triangle.obj", triangle);
    broken = folder.write("broken.png", "not an image at all");
  }

  TempFolder folder;
  std::string image, mesh, broken;
};

TEST_F(Prefetch, HandsOutWhatReadingTheFilesGivesAndNothingForWhatItCannotRead) {
  gfx::MipChain direct;
  ASSERT_GE(gfx::decodeMipChain(image.c_str(), direct), 0);
  const std::optional<MeshData> directMesh = importMeshData(mesh);
  ASSERT_TRUE(directMesh.has_value());

  testing::internal::CaptureStderr();
  {
    const AssetPrefetch prefetch({{AssetFile::Kind::image, image},
                                  {AssetFile::Kind::mesh, mesh},
                                  {AssetFile::Kind::image, broken},
                                  {AssetFile::Kind::mesh, folder.path("missing.obj")}});
    const gfx::MipChain* chain = prefetchedImage(image);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->levelCount(), direct.levelCount());
    ASSERT_EQ(chain->top.width, 12);
    ASSERT_EQ(chain->top.height, 10);
    EXPECT_EQ(std::memcmp(chain->top.pixels.get(), direct.top.pixels.get(), 12 * 10 * 4), 0);
    for (size_t level = 0; level < direct.smaller.size(); ++level) {
      EXPECT_EQ(chain->smaller[level].width, direct.smaller[level].width);
      EXPECT_EQ(chain->smaller[level].pixels, direct.smaller[level].pixels) << "level " << level + 1;
    }
    const MeshData* read = prefetchedMesh(mesh);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->vertices.size(), directMesh->vertices.size());
    EXPECT_EQ(read->indices, directMesh->indices);
    EXPECT_EQ(prefetchedMesh(mesh), read) << "asked again, the same data";

    EXPECT_EQ(prefetchedImage(broken), nullptr);
    EXPECT_EQ(prefetchedMesh(folder.path("missing.obj")), nullptr);
    EXPECT_EQ(prefetchedMesh(image), nullptr) << "listed as an image, not as a mesh";
    EXPECT_EQ(prefetchedImage(folder.path("unlisted.png")), nullptr);

    const AssetPrefetch second({{AssetFile::Kind::image, broken}});
    EXPECT_EQ(prefetchedImage(image), chain) << "one prefetch at a time: the first still serves";
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reading ahead says nothing";
  EXPECT_EQ(prefetchedImage(image), nullptr) << "the prefetch has ended";
}

// What it holds stays within its limit: a file that would take it beyond is left to be read where
// it is needed, and an image is judged by its header before it is decoded.
TEST_F(Prefetch, HoldsNoMoreThanItsLimit) {
  const std::string other = folder.path("other.png");
  std::filesystem::copy_file(image, other);
  const uint64_t imageBytes = 4 * (12 * 10 + 6 * 5 + 3 * 2 + 1 * 1);  // the image and its smaller levels
  const uint64_t meshBytes = 3 * sizeof(MeshVertex) + 3 * sizeof(uint16_t);
  const AssetPrefetch prefetch(
      {{AssetFile::Kind::image, image}, {AssetFile::Kind::mesh, mesh}, {AssetFile::Kind::image, other}},
      imageBytes + meshBytes + imageBytes - 1);
  EXPECT_NE(prefetchedImage(image), nullptr);
  EXPECT_NE(prefetchedMesh(mesh), nullptr);
  EXPECT_EQ(prefetchedImage(other), nullptr) << "one byte short of the limit";
}

TEST_F(Prefetch, CanEndWhileItStillReadsAndBeMadeAgain) {
  std::vector<AssetFile> many;
  for (int i = 0; i < 400; ++i) many.push_back({i % 2 == 0 ? AssetFile::Kind::mesh : AssetFile::Kind::image, i % 2 == 0 ? mesh : image});
  for (int round = 0; round < 20; ++round) {
    const AssetPrefetch prefetch(many);
  }
  const AssetPrefetch last(many);
  EXPECT_NE(prefetchedMesh(mesh), nullptr);
  EXPECT_NE(prefetchedImage(image), nullptr);
}

}  // namespace
}  // namespace glowmere
