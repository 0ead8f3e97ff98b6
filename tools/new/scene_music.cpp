#include "scene_music.h"

#include <algorithm>
#include <cmath>

namespace glowmere::newscene {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double beatSeconds = 0.5;  // 120 beats a minute

// A kick drum: a sine falling from 150 Hz to 45 Hz, fading within a quarter of a second.
double kick(double t) {
  if (t < 0.0 || t > 0.3) return 0.0;
  const double phase = 2.0 * pi * (45.0 * t + (150.0 - 45.0) * 0.04 * (1.0 - std::exp(-t / 0.04)));
  return std::sin(phase) * std::exp(-t / 0.08);
}

// A plucked bass note of the given frequency, fading over the half beat it lasts.
double bass(double t, double frequency) {
  if (t < 0.0 || t > beatSeconds) return 0.0;
  const double tone = std::sin(2.0 * pi * frequency * t) + 0.3 * std::sin(4.0 * pi * frequency * t);
  return tone * std::exp(-t / 0.15) * std::min(1.0, t / 0.005);
}

void putLittleEndian(std::string& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putChunk(std::string& bytes, const char* id, const std::string& data) {
  bytes.append(id, 4);
  putLittleEndian(bytes, static_cast<uint32_t>(data.size()), 4);
  bytes += data;
  if (data.size() % 2 != 0) bytes.push_back('\0');
}

}  // namespace

std::vector<int16_t> musicSamples() {
  // Two bars of A minor: the bass's root notes, one per beat, on the off-beat.
  constexpr double bassNotes[4] = {55.0, 55.0, 43.65, 49.0};
  constexpr double chord[3] = {220.0, 261.63, 329.63};
  std::vector<int16_t> samples(static_cast<size_t>(musicSampleRate) * musicSeconds);
  for (size_t n = 0; n < samples.size(); ++n) {
    const double t = static_cast<double>(n) / musicSampleRate;
    const int beat = static_cast<int>(t / beatSeconds);
    const double inBeat = t - beat * beatSeconds;
    double value = 0.55 * kick(inBeat);
    value += 0.25 * bass(inBeat - beatSeconds / 2.0, bassNotes[(beat / 4) % 4]);
    double pad = 0.0;
    for (double frequency : chord) pad += std::sin(2.0 * pi * frequency * t);
    value += 0.04 * pad;
    // Fade in and out over a tenth of a second, so that neither end clicks.
    const double edge = std::min({1.0, t / 0.1, (musicSeconds - t) / 0.1});
    samples[n] = static_cast<int16_t>(std::lround(std::clamp(value * edge, -1.0, 1.0) * 32767.0));
  }
  return samples;
}

SceneFile musicFile(const std::vector<int16_t>& samples) {
  std::string format;
  putLittleEndian(format, 1, 2);  // PCM
  putLittleEndian(format, 1, 2);  // mono
  putLittleEndian(format, musicSampleRate, 4);
  putLittleEndian(format, musicSampleRate * 2, 4);
  putLittleEndian(format, 2, 2);
  putLittleEndian(format, 16, 2);

  std::string comment = "sound/music.wav: the scene's music, 8 seconds at 120 beats a minute, written by glowmere-new.";
  comment.push_back('\0');
  std::string info = "INFO";
  putChunk(info, "ICMT", comment);

  std::string data;
  for (int16_t sample : samples) putLittleEndian(data, static_cast<uint16_t>(sample), 2);

  std::string body = "WAVE";
  putChunk(body, "fmt ", format);
  putChunk(body, "LIST", info);
  putChunk(body, "data", data);
  std::string bytes = "RIFF";
  putLittleEndian(bytes, static_cast<uint32_t>(body.size()), 4);
  return {"sound/music.wav", bytes + body};
}

}  // namespace glowmere::newscene
