// The demo's mesh materials: each "<name>_albedo.png" comes with "<name>_attr.png" and
// "<name>_normal.png" of the same square size; the normal maps hold outward unit normals; and
// every image repeats without a seam, as the tiled texture coordinates of the meshes need.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glowmere {
namespace {

const std::filesystem::path textureFolder = std::filesystem::path(GLOWMERE_DEMO_DIR) / "textures";

std::vector<std::string> materialNames() {
  std::vector<std::string> names;
  const std::string suffix = "_albedo.png";
  if (std::filesystem::is_directory(textureFolder)) {
    for (const auto& entry : std::filesystem::directory_iterator(textureFolder)) {
      const std::string file = entry.path().filename().string();
      if (file.size() > suffix.size() && file.ends_with(suffix)) names.push_back(file.substr(0, file.size() - suffix.size()));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Rgba {
  int width = 0, height = 0;
  std::vector<unsigned char> texels;
  int at(int x, int y, int channel) const { return texels[(static_cast<std::size_t>(y) * width + x) * 4 + channel]; }
};

Rgba load(const std::string& file) {
  Rgba image;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load((textureFolder / file).string().c_str(), &image.width, &image.height, &channels, 4), stbi_image_free);
  if (data) image.texels.assign(data.get(), data.get() + static_cast<std::size_t>(image.width) * image.height * 4);
  return image;
}

// Mean difference (0..255, over r, g, b) between texel (x, y) and the one `dx`, `dy` further on,
// taken over one row (dy = 0) or one column (dx = 0) of pairs, each pair from `first` to `last`.
double meanStep(const Rgba& image, bool acrossColumns, int first, int last) {
  const int lines = acrossColumns ? image.height : image.width;
  double sum = 0;
  for (int line = 0; line < lines; ++line) {
    for (int c = 0; c < 3; ++c) {
      const int a = acrossColumns ? image.at(first, line, c) : image.at(line, first, c);
      const int b = acrossColumns ? image.at(last, line, c) : image.at(line, last, c);
      sum += std::abs(a - b);
    }
  }
  return sum / (lines * 3.0);
}

// The step across the wrap-around (last column to first, last row to first) is no larger than
// the steps between neighbours inside the image; a tile that does not repeat shows a seam there.
void expectSeamless(const Rgba& image, const std::string& file) {
  for (bool acrossColumns : {true, false}) {
    const int size = acrossColumns ? image.width : image.height;
    double largestInside = 0;
    for (int i = 0; i + 1 < size; ++i) largestInside = std::max(largestInside, meanStep(image, acrossColumns, i, i + 1));
    EXPECT_LE(meanStep(image, acrossColumns, size - 1, 0), largestInside + 0.5)
        << file << (acrossColumns ? ": seam between its left and right edges" : ": seam between its top and bottom edges");
  }
}

TEST(DemoMaterials, TheDemoHasMaterials) { EXPECT_FALSE(materialNames().empty()); }

class DemoMaterial : public testing::TestWithParam<std::string> {};

TEST_P(DemoMaterial, ThreeSquareImagesOfOneSizeThatRepeat) {
  const Rgba albedo = load(GetParam() + "_albedo.png");
  const Rgba attributes = load(GetParam() + "_attr.png");
  const Rgba normals = load(GetParam() + "_normal.png");
  ASSERT_FALSE(albedo.texels.empty());
  ASSERT_FALSE(attributes.texels.empty()) << GetParam() << "_attr.png is missing";
  ASSERT_FALSE(normals.texels.empty()) << GetParam() << "_normal.png is missing";
  EXPECT_EQ(albedo.width, albedo.height);
  EXPECT_GE(albedo.width, 64);
  EXPECT_EQ(albedo.width & (albedo.width - 1), 0) << "a power of two, for the mip chain";
  for (const Rgba* other : {&attributes, &normals}) {
    EXPECT_EQ(other->width, albedo.width);
    EXPECT_EQ(other->height, albedo.height);
  }
  expectSeamless(albedo, GetParam() + "_albedo.png");
  expectSeamless(attributes, GetParam() + "_attr.png");
  expectSeamless(normals, GetParam() + "_normal.png");
}

// rgb = n * 0.5 + 0.5 with n a unit vector out of the surface (blue well above the 0.25 below which
// the shader takes a texel as "no normal map").
TEST_P(DemoMaterial, NormalMapHoldsOutwardUnitNormals) {
  const Rgba normals = load(GetParam() + "_normal.png");
  ASSERT_FALSE(normals.texels.empty());
  for (int y = 0; y < normals.height; ++y) {
    for (int x = 0; x < normals.width; ++x) {
      const double n[3] = {normals.at(x, y, 0) / 127.5 - 1, normals.at(x, y, 1) / 127.5 - 1, normals.at(x, y, 2) / 127.5 - 1};
      ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 0.02) << "texel " << x << ", " << y;
      ASSERT_GT(n[2], 0.2) << "texel " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoMaterial, testing::ValuesIn(materialNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoMaterial);

}  // namespace
}  // namespace glowmere
