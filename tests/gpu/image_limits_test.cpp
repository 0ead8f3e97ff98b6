// Image files that are no images: FIFOs, devices and files whose header states an absurd size. Each
// is refused at once, before anything is allocated for its pixels.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "gpu_test_support.h"
#include "platform/gfx/image_loader.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {
namespace {

class ImageLimits : public GpuTest {};

void putBigEndian(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The PNG signature and a header chunk stating the size, then nothing: the header lies about a
// file that holds no pixels.
std::string lyingPng(uint32_t width, uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  putBigEndian(bytes, 13);
  bytes += "IHDR";
  putBigEndian(bytes, width);
  putBigEndian(bytes, height);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  putBigEndian(bytes, 0);                           // the checksum is not checked by the decoder
  return bytes;
}

TEST(ImageLimitsSize, FollowTheSideAndPixelLimits) {
  struct Case {
    int width, height;
    bool within;
  };
  const Case cases[] = {
      {1, 1, true},         {16384, 1, true},  {1, 16384, true},  {8192, 8192, true},  {16385, 1, false},
      {1, 16385, false},    {8193, 8192, false}, {0, 4, false},   {4, -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(gfx::withinImageLimits(c.width, c.height), c.within) << c.width << " x " << c.height;
}

TEST_F(ImageLimits, RefusesFilesThatAreNoImagesBeforeReadingPixels) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.path("fifo.png").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int32_t result;
    const char* said;  // a part of the debugger output
  };
  const Case cases[] = {
      {folder.path("fifo.png"), gfx::resultFileNotFound, "not a regular file"},
      {"/dev/zero", gfx::resultFileNotFound, "not a regular file"},
      {folder.path("."), gfx::resultFileNotFound, "a folder"},
      {folder.write("wide.png", lyingPng(20000, 1)), gfx::resultInvalidData, "20000 x 1 pixels is beyond the limits"},
      {folder.write("huge.png", lyingPng(12000, 12000)), gfx::resultInvalidData,
       "12000 x 12000 pixels is beyond the limits"},
      // Formats the decoder knows besides PNG, JPEG, BMP and TGA are refused by their first bytes;
      // its PNM reader reads beyond its buffer on a 16-bit file that ends early.
      {folder.write("short.ppm", std::string("P6\n6565 2565\n56565\n") + std::string(16, '\x95')),
       gfx::resultInvalidData, "not a PNG, JPEG, BMP or TGA image"},
      {folder.write("still.gif", "GIF89a\x01\x00\x01\x00"), gfx::resultInvalidData, "not a PNG, JPEG, BMP or TGA image"},
  };
  for (const Case& c : cases) {
    gfx::ShaderResourceView* view = reinterpret_cast<gfx::ShaderResourceView*>(&folder);
    testing::internal::CaptureStderr();
    EXPECT_EQ(gfx::createShaderResourceViewFromFile(device, c.path.c_str(), &view), c.result) << c.path;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(view, nullptr);
    EXPECT_NE(said.find("cannot read image " + c.path + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace glowmere::gpu_test
