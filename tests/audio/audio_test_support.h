#pragma once

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>

namespace glowmere {

// The generated music fixtures: 16-bit stereo at 44100 Hz, both channels alike but in count.wav.
//   steady.wav: 0.5 s of samples at -16384.
//   tone.wav, tone.mp3: 2 s of a sine of amplitude 16384, two periods in every 256 frames.
//   count.wav: 3 s in which every frame names its number (left modulo 32768, right divided by it).
//   sweep.wav, sweep.mp3, sweep.ogg: 3 s of a sine rising from 200 Hz to 2000 Hz.
inline std::string fixture(const std::string& name) { return std::string(GLOWMERE_AUDIO_FIXTURES) + "/" + name; }

// The mean sample level of the tone over any 256 consecutive frames (two whole periods). Only
// frames of negative samples s have a level: read as unsigned, 0.5 + (1 + s) / 65535.
inline double toneMeanLevel() {
  double sum = 0.0;
  for (int i = 0; i < 256; ++i) {
    const double s = std::round(16384.0 * std::sin(2.0 * std::numbers::pi * 2.0 * i / 256.0));
    if (s < 0.0) sum += 0.5 + (1.0 + s) / 65535.0;
  }
  return sum / 256.0;
}

// Polls the condition every few milliseconds until it holds or the time is up; true when it held.
// The time limit only keeps a broken engine from hanging the test.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace glowmere
