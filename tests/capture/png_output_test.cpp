// The capture's PNG files: the encoder's files decode (with stb_image, an independent decoder) to
// the pictures it was given, and the writer threads write every frame handed to them under its
// number, or stop at the first file that cannot be written and name it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "png_encoder.h"
#include "png_writer.h"

namespace glowmere::capture {
namespace {

namespace fs = std::filesystem;

// A picture with smooth gradients, flat areas, hard edges, noise and varying alpha, so that the
// rows choose different filters.
std::vector<uint8_t> testPicture(uint32_t width, uint32_t height, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      const uint32_t band = y * 4 / std::max(height, 1u);
      pixel[0] = static_cast<uint8_t>(x * 255 / std::max(width, 1u));
      pixel[1] = band == 1 ? 40 : static_cast<uint8_t>(y * 7 + seed);
      pixel[2] = band == 2 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>((x / 8 + y / 8) % 2 * 200);
      pixel[3] = band == 3 ? static_cast<uint8_t>(x ^ y) : 255;
    }
  }
  return rgba;
}

std::vector<uint8_t> decode(const uint8_t* file, size_t size, int& width, int& height) {
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(file, static_cast<int>(size), &width, &height, &channels, 4);
  if (pixels == nullptr) return {};
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return rgba;
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngEncoder, FilesDecodeToThePicture) {
  struct Size {
    uint32_t width, height;
  };
  for (const Size& size : {Size{1, 1}, Size{3, 2}, Size{17, 9}, Size{64, 48}, Size{640, 360}}) {
    PngEncoder encoder(size.width, size.height);
    // Twice with different pictures: the second file owes nothing to the first.
    for (uint32_t seed : {1u, 2u}) {
      const std::vector<uint8_t> picture = testPicture(size.width, size.height, seed);
      const std::span<const uint8_t> file = encoder.encode(picture);
      ASSERT_FALSE(file.empty()) << size.width << "x" << size.height;
      int width = 0, height = 0;
      const std::vector<uint8_t> decoded = decode(file.data(), file.size(), width, height);
      ASSERT_EQ(width, static_cast<int>(size.width));
      ASSERT_EQ(height, static_cast<int>(size.height));
      EXPECT_TRUE(decoded == picture) << size.width << "x" << size.height << " seed " << seed;
      if (size.width >= 64) {
        EXPECT_LT(file.size(), picture.size() / 2) << "the picture is hardly compressed";
      }
    }
  }
}

TEST(PngEncoder, RefusesAPictureSmallerThanItsSize) {
  PngEncoder encoder(4, 4);
  const std::vector<uint8_t> small(4 * 4 * 4 - 1);
  EXPECT_TRUE(encoder.encode(small).empty());
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("glowmere_png_writer_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Hands `count` frames from `first` on to `writer`; the pictures differ by their number.
  static bool handOver(PngWriter& writer, long long first, int count, uint32_t width, uint32_t height) {
    for (long long number = first; number < first + count; ++number) {
      std::vector<uint8_t>* buffer = writer.nextBuffer();
      if (buffer == nullptr) return false;
      *buffer = testPicture(width, height, static_cast<uint32_t>(number));
      writer.submit(number);
    }
    return true;
  }

  fs::path folder_;
};

TEST_F(PngWriterTest, WritesEveryFrameUnderItsNumber) {
  constexpr uint32_t width = 48, height = 32;
  for (int writers : {1, 3}) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    PngWriter writer;
    std::string error;
    ASSERT_TRUE(writer.start(folder_.string(), width, height, writers, error)) << error;
    ASSERT_TRUE(handOver(writer, 7, 20, width, height));
    ASSERT_TRUE(writer.finish(error)) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 20);
    for (long long number = 7; number < 27; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06lld.png", number);
      const std::vector<uint8_t> file = readFile(folder_ / name);
      int w = 0, h = 0;
      EXPECT_TRUE(decode(file.data(), file.size(), w, h) == testPicture(width, height, static_cast<uint32_t>(number)))
          << name << " with " << writers << " writers";
    }
  }
}

// A full disk, for real: the file of frame 3 is a link to /dev/full, whose every write fails with
// ENOSPC. The writer stops, names the file, leaves no cut file, and takes no more frames.
TEST_F(PngWriterTest, AFailedWriteEndsTheWritingAndNamesTheFile) {
  constexpr uint32_t width = 32, height = 16;
  fs::create_symlink("/dev/full", folder_ / "frame_000003.png");
  PngWriter writer;
  std::string error;
  ASSERT_TRUE(writer.start(folder_.string(), width, height, 1, error)) << error;
  // Once the failure is seen, nextBuffer() gives nothing: the hand-over ends early.
  EXPECT_FALSE(handOver(writer, 0, 200, width, height));
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.finish(error));
  EXPECT_NE(error.find((folder_ / "frame_000003.png").string()), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "frame_000003.png"))) << "the cut file stays";
  for (int number = 0; number < 3; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", number);
    const std::vector<uint8_t> file = readFile(folder_ / name);
    int w = 0, h = 0;
    EXPECT_FALSE(decode(file.data(), file.size(), w, h).empty()) << name;
  }
}

TEST_F(PngWriterTest, AFolderThatCannotBeOpenedIsRefused) {
  PngWriter writer;
  std::string error;
  EXPECT_FALSE(writer.start((folder_ / "missing").string(), 8, 8, 1, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace glowmere::capture
