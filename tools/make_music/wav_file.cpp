/*
 * Writes a WAV header of 44 bytes followed by the samples, with every multi-byte field written low
 * byte first through put16 and put32.
 */
#include "wav_file.h"

#include <fstream>

#include "dsp.h"

namespace glowmere::music {

namespace {

void put16(std::ofstream& out, uint32_t value) {
  // The low byte is written first, which makes the output little-endian on any host.
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

bool writeStereoWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  constexpr uint32_t channels = 2;
  constexpr uint32_t bytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
  out.write("RIFF", 4);
  // The 36 counts the bytes after this size field other than the samples: "WAVE" (4), the fmt
  // chunk (8 + 16) and the data chunk header (8).
  put32(out, 36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, sampleRate);
  // The byte rate is 44100 * 2 * 2 = 176400 bytes per second.
  put32(out, sampleRate * channels * bytesPerSample);
  put16(out, channels * bytesPerSample);
  put16(out, bytesPerSample * 8);
  out.write("data", 4);
  put32(out, dataBytes);
  for (int16_t sample : samples) put16(out, static_cast<uint16_t>(sample));
  // Flushing reports whether the buffered writes succeeded.
  return static_cast<bool>(out.flush());
}

}  // namespace glowmere::music
