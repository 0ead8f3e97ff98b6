// Writing PNG files allocates nothing per frame, once the writer has started: neither handing a
// frame over on the capture's thread nor what a writer thread does with it (encoding the picture
// and writing the file), here run on the counting thread.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/allocation_counter.h"
#include "png_encoder.h"
#include "png_file.h"
#include "png_writer.h"

namespace glowmere::capture {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t width = 320, height = 180;

std::vector<uint8_t> picture(int seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 / 5 + static_cast<size_t>(seed) * (i % 13));
  return rgba;
}

class PngAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    folderName_ = (fs::temp_directory_path() / ("glowmere_png_allocation_" + std::to_string(::getpid()))).string();
    fs::remove_all(folderName_);
    fs::create_directories(folderName_);
  }
  void TearDown() override { fs::remove_all(folderName_); }

  std::string folderName_;
};

TEST_F(PngAllocation, EncodingAndWritingAFrameAllocateNothing) {
  PngEncoder encoder(width, height);
  const int folder = ::open(folderName_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const std::vector<std::vector<uint8_t>> pictures{picture(1), picture(2), picture(3)};
  std::string error;
  char name[32];
  bool written = true;
  alloc_test::AllocationCounter counter;
  for (int frame = 0; frame < 6; ++frame) {
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    const std::span<const uint8_t> file = encoder.encode(pictures[static_cast<size_t>(frame) % pictures.size()]);
    written = written && !file.empty() && writeWholeFile(folder, name, file, folderName_, error);
  }
  const size_t allocations = counter.count();
  ::close(folder);
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(allocations, 0u);
  if (allocations > 0) counter.printStacks();
}

TEST_F(PngAllocation, HandingFramesOverAllocatesNothing) {
  PngWriter writer;
  std::string error;
  ASSERT_TRUE(writer.start(folderName_, width, height, 2, error)) << error;
  const std::vector<uint8_t> source = picture(4);
  size_t allocations = 0;
  {
    alloc_test::AllocationCounter counter;
    for (long long number = 0; number < 12; ++number) {
      std::vector<uint8_t>* buffer = writer.nextBuffer();
      if (buffer == nullptr) break;
      std::copy(source.begin(), source.end(), buffer->begin());
      writer.submit(number);
    }
    allocations = counter.count();
    if (allocations > 0) counter.printStacks();
  }
  EXPECT_TRUE(writer.finish(error)) << error;
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folderName_), fs::directory_iterator()), 12);
}

}  // namespace
}  // namespace glowmere::capture
