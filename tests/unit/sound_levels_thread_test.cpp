#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/sound_levels.h"
#include "anim/sound_output_receiver.h"
#include "app/engine_state.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"

namespace glowmere {
namespace {

std::vector<uint8_t> steadyBlock(uint16_t sample) {
  std::vector<uint8_t> bytes(1024 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 2) std::memcpy(&bytes[i], &sample, 2);
  return bytes;
}

// The sound engine's mixing thread delivers blocks while the update thread measures, with no lock
// between them. A sum may mix entries of two blocks, but every entry is a whole level of one of
// them, so each measure lies between those of the two blocks.
TEST(SoundLevelsSharing, MixingThreadWritesWhileTheUpdateThreadMeasures) {
  const std::vector<uint8_t> loud = steadyBlock(0xFFFF);   // every level 0.5
  const std::vector<uint8_t> quiet = steadyBlock(0xC000);  // every level just above 0.25
  SoundOutputRec receiver;
  receiver.OnAudioDataReady(loud.data(), static_cast<int32_t>(loud.size()), 44100);

  std::atomic<bool> measuring{true};
  std::atomic<int> blocksDelivered{0};
  std::thread mixingThread([&] {
    while (measuring.load()) {
      const std::vector<uint8_t>& next = blocksDelivered.load() % 2 == 0 ? quiet : loud;
      receiver.OnAudioDataReady(next.data(), static_cast<int32_t>(next.size()), 44100);
      blocksDelivered.fetch_add(1);
    }
  });

  updateSlot = 0;
  renderSlot = 1;
  updateDelta = 0.016f;
  for (int frame = 0; frame < 2000 || blocksDelivered.load() < 100; ++frame) {
    loudness[renderSlot] = 0.0f;  // no fall-off: each frame shows its own measure
    measureLoudness();
    ASSERT_GE(loudness[updateSlot], 0.1155245f) << "frame " << frame;
    ASSERT_LE(loudness[updateSlot], 0.2310491f) << "frame " << frame;
  }
  measuring = false;
  mixingThread.join();

  resetEngineState();
}

}  // namespace
}  // namespace glowmere
