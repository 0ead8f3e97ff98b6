/*
 * Tests how SoundOutputRec turns blocks of mixed 16-bit stereo frames into the shared sampleLevels
 * entries: one level per frame, for at most the first 256 frames. The fixture fills every entry
 * with 0.125 before each test, so any entry a block did not write stands out, and it zeroes them
 * afterwards because the entries are shared by all tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "anim/sound_levels.h"
#include "anim/sound_output_receiver.h"

namespace glowmere {
namespace {

// A mixed-output block of frames (left, right), as 16-bit bit patterns.
std::vector<uint8_t> block(const std::vector<std::pair<uint16_t, uint16_t>>& frames) {
  // Each frame is 4 bytes, left sample then right sample. memcpy keeps the host's byte order and
  // needs no alignment.
  std::vector<uint8_t> bytes(frames.size() * 4);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::memcpy(&bytes[i * 4], &frames[i].first, 2);
    std::memcpy(&bytes[i * 4 + 2], &frames[i].second, 2);
  }
  return bytes;
}

std::vector<uint8_t> steadyBlock(std::size_t frames, uint16_t sample) {
  return block(std::vector<std::pair<uint16_t, uint16_t>>(frames, {sample, sample}));
}

// The entries are atomics, so each one is set with store.
void fillLevels(float level) {
  for (auto& entry : sampleLevels) entry.store(level);
}

class SoundOutputReceiver : public ::testing::Test {
 protected:
  void SetUp() override { fillLevels(0.125f); }
  void TearDown() override { fillLevels(0.0f); }
  void deliver(const std::vector<uint8_t>& bytes, int32_t byteCount) {
    receiver.OnAudioDataReady(bytes.data(), byteCount, 44100);
  }
  SoundOutputRec receiver;
};

TEST_F(SoundOutputReceiver, LevelOfAFrameReadsItsSamplesAsUnsigned) {
  struct Case {
    const char* name;
    uint16_t left, right;
    float level;
    float tolerance;
  };
  // The expected levels fit (left + right − 65535) / 131070, read as unsigned and clamped at 0.
  // For example, 0xC000 on both channels gives (98304 − 65535) / 131070 = 0.2500114, and 0xFFFF on
  // both gives 0.5.
  const Case cases[] = {
      {"both all ones (-1): the highest level", 0xFFFF, 0xFFFF, 0.5f, 0.0f},
      {"only the top bit set: just above zero", 0x8000, 0x8000, 7.6295e-6f, 1e-9f},
      {"zeros: below zero, so 0", 0x0000, 0x0000, 0.0f, 0.0f},
      {"largest positive samples: still below zero", 0x7FFF, 0x7FFF, 0.0f, 0.0f},
      {"sum exactly 65535: zero", 0xFFFF, 0x0000, 0.0f, 0.0f},
      {"-16384 on both channels", 0xC000, 0xC000, 0.2500114f, 1e-7f},
      {"channels differ: their sum counts", 0xFFFF, 0x8000, 0.2500038f, 1e-7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A 4-byte block holds one frame, so only entry 0 changes.
    deliver(block({{c.left, c.right}}), 4);
    EXPECT_NEAR(sampleLevels[0].load(), c.level, c.tolerance);
    if (c.level > 0.0f) {
      EXPECT_GT(sampleLevels[0].load(), 0.0f);
    }
    EXPECT_EQ(sampleLevels[1].load(), 0.125f) << "the block had one frame only";
  }
}

TEST_F(SoundOutputReceiver, ABlockWritesOnlyTheEntriesOfItsFrames) {
  struct Case {
    const char* name;
    std::size_t frames;
    int32_t byteCount;
    std::size_t entriesWritten;
  };
  // The byte count, not the buffer's size, sets how many frames are read. 14 bytes hold 3 whole
  // frames, and a zero or negative count writes nothing.
  const Case cases[] = {
      {"100 frames", 100, 400, 100},
      {"a trailing partial frame is not read", 3, 14, 3},
      {"exactly 256 frames", 256, 1024, 256},
      {"1024 frames: only the first 256", 1024, 4096, 256},
      {"empty block", 0, 0, 0},
      {"negative length", 4, -16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillLevels(0.125f);
    // One extra frame makes the buffer always longer than the byte count given, so any limit seen
    // in the result comes from the count.
    deliver(steadyBlock(c.frames + 1, 0xFFFF), c.byteCount);
    // Every entry is checked, so a write past the block's frames, or past the first 256, would
    // show up as a changed 0.125.
    for (std::size_t i = 0; i < sampleLevelCount; ++i) {
      ASSERT_EQ(sampleLevels[i].load(), i < c.entriesWritten ? 0.5f : 0.125f) << "entry " << i;
    }
  }
}

TEST_F(SoundOutputReceiver, FramesBeyondTheFirst256AreIgnored) {
  // The first 256 frames give 0.2500114 and the rest would give 0.5, so a 0.5 in any entry would
  // mean a frame past 256 had been used.
  std::vector<std::pair<uint16_t, uint16_t>> frames(600, {0xC000, 0xC000});
  for (std::size_t i = 256; i < frames.size(); ++i) frames[i] = {0xFFFF, 0xFFFF};
  deliver(block(frames), static_cast<int32_t>(frames.size() * 4));
  for (const auto& entry : sampleLevels) ASSERT_NEAR(entry.load(), 0.2500114f, 1e-7f);
}

TEST_F(SoundOutputReceiver, ReadsBlocksAtAnyAddress) {
  // Mixers hand over byte buffers; a block need not start on a 2-byte boundary.
  const std::vector<uint8_t> frames = steadyBlock(8, 0xFFFF);
  // Copying one byte in puts every sample at an odd address.
  std::vector<uint8_t> shifted(frames.size() + 1);
  std::memcpy(shifted.data() + 1, frames.data(), frames.size());
  receiver.OnAudioDataReady(shifted.data() + 1, static_cast<int32_t>(frames.size()), 44100);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(sampleLevels[i].load(), 0.5f);
}

}  // namespace
}  // namespace glowmere
