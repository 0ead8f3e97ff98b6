/*
 * Runs the player's loudness measurement offline, outside the frame loop. Each measurement resets
 * the shared frame slots and zeroes both loudness slots. Sample data is handed to a
 * SoundOutputRec, after which the shared sampleLevels are read and measureLoudness runs for one
 * update frame. The result is read at updateSlot, and the slots are then swapped as the render
 * handshake would swap them. Tone and silence rows measure a single block from that fresh state.
 * Music rows step frame by frame through the file, so each frame's loudness carries on from the
 * one before.
 */
#include "loudness_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/music_levels.h"
#include "anim/sound_levels.h"
#include "anim/sound_output_receiver.h"
#include "core/frame_slots.h"

namespace glowmere::loudnesscurve {

namespace {

// One measured block is sampleLevelCount stereo frames, which is twice that many int16 samples.
constexpr int blockFrames = static_cast<int>(sampleLevelCount);
// Below this the RMS of a block is taken as silence.
constexpr double silenceDb = -120.0;

// The plain average of the shared level array, read after the block has been delivered.
double meanLevel() {
  double sum = 0.0;
  for (const std::atomic<float>& level : sampleLevels) sum += level.load();
  return sum / static_cast<double>(sampleLevelCount);
}

// One update frame's loudness step, the slots then swapped as the handshake swaps them.
float measureFrame(float delta) {
  updateDelta = delta;
  measureLoudness();
  // Read before the swap: after it, updateSlot points at the other slot.
  const float measured = loudness[updateSlot];
  std::swap(updateSlot, renderSlot);
  return measured;
}

ToneRow measureBlock(const std::vector<int16_t>& block, double amplitudeDb) {
  resetFrameSlots();
  // Zeroing both slots leaves no earlier loudness to fall from.
  loudness[0] = loudness[1] = 0.0f;
  SoundOutputRec receiver;
  // The size is given in bytes; for example, 512 int16 samples are 1024 bytes.
  receiver.OnAudioDataReady(block.data(), static_cast<int32_t>(block.size() * sizeof(int16_t)), decodedMusicRate);
  ToneRow row;
  row.amplitudeDb = amplitudeDb;
  row.meanLevel = meanLevel();
  // A single fresh frame has no time since a previous frame, so delta is 0.
  row.loudness = measureFrame(0.0f);
  return row;
}

double rmsDb(const std::vector<int16_t>& music, std::size_t endFrame) {
  // The window covers the blockFrames frames ending at endFrame, clamped at the start of the
  // music. Near the start it is shorter but is still divided by the full 2·blockFrames. Example:
  // endFrame 100 sums frames 0..99, 200 samples, over 512.
  const std::size_t first = endFrame >= blockFrames ? endFrame - blockFrames : 0;
  double sum = 0.0;
  // Samples are interleaved stereo, so frame i starts at sample 2i. The music's end also stops the
  // loop.
  for (std::size_t i = first * 2; i < endFrame * 2 && i < music.size(); ++i) {
    const double sample = music[i] / 32768.0;
    sum += sample * sample;
  }
  const double rms = std::sqrt(sum / (2.0 * blockFrames));
  // Example: an RMS of 1 gives 0 dB and an RMS of 0.5 gives about -6.02 dB. An RMS of zero, or any
  // level below -120 dB, gives silenceDb.
  return rms > 0.0 ? std::max(20.0 * std::log10(rms), silenceDb) : silenceDb;
}

}  // namespace

ToneRow measureTone(double amplitudeDb) {
  // Example: -6 dB gives 32767 × 10^-0.3, about 16420.
  const double amplitude = 32767.0 * std::pow(10.0, amplitudeDb / 20.0);
  std::vector<int16_t> block(2 * blockFrames);
  for (int i = 0; i < blockFrames; ++i) {
    const double phase = 2.0 * std::numbers::pi * toneFrequency * i / decodedMusicRate;
    // Both channels get the same rounded sample.
    block[2 * i] = block[2 * i + 1] = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
  }
  return measureBlock(block, amplitudeDb);
}

// The silence row reports silenceDb as its amplitude.
ToneRow measureSilence() { return measureBlock(std::vector<int16_t>(2 * blockFrames, 0), silenceDb); }

std::vector<MusicRow> measureMusic(const std::vector<int16_t>& music, double framesPerSecond) {
  resetFrameSlots();
  loudness[0] = loudness[1] = 0.0f;
  SoundOutputRec receiver;
  // Length in seconds, from stereo frames. Example: 441000 samples are 220500 frames, or 5 s at
  // 44100 Hz.
  const double length = static_cast<double>(music.size() / 2) / decodedMusicRate;
  const auto delta = static_cast<float>(1.0 / framesPerSecond);
  std::vector<MusicRow> rows;
  for (long frame = 0;; ++frame) {
    const double time = static_cast<double>(frame) / framesPerSecond;
    // Time equal to the length still gets a row: 5 s at 30 fps gives frames 0..150, which is 151
    // rows.
    if (time > length) break;
    feedMusicLevels(receiver, music, static_cast<float>(time));
    MusicRow row;
    row.time = time;
    // The first frame has no previous frame, so its delta is 0.
    row.loudness = measureFrame(frame == 0 ? 0.0f : delta);
    // The RMS window ends at the sample frame that matches the frame's time.
    row.rmsDb = rmsDb(music, static_cast<std::size_t>(std::lround(time * decodedMusicRate)));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace glowmere::loudnesscurve
