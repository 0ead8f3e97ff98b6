// Writes the music fixtures of the sound tests as 16-bit stereo WAV files at 44100 Hz:
//   tone_writer steady <file> <seconds>   every sample -16384
//   tone_writer tone <file> <seconds>     a sine of amplitude 16384 with exactly two periods in
//                                         every 256 frames (344.53125 Hz)
//   tone_writer count <file> <seconds>    each frame names itself: left the frame's number modulo
//                                         32768, right the number divided by 32768
//   tone_writer sweep <file> <seconds>    a sine of amplitude 16384 rising from 200 Hz to 2000 Hz,
//                                         so that no stretch of it repeats another
// Both channels are alike but for count.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr uint32_t rate = 44100;

void put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value & 0xFFFF));
  put16(out, static_cast<uint16_t>(value >> 16));
}

void putText(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s steady|tone|count|sweep <file> <seconds>\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  if (kind != "steady" && kind != "tone" && kind != "count" && kind != "sweep") {
    std::fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
  }
  const auto frames = static_cast<uint32_t>(std::atof(argv[3]) * rate);
  const uint32_t dataBytes = frames * 4;

  std::vector<uint8_t> out;
  putText(out, "RIFF");
  put32(out, 36 + dataBytes);
  putText(out, "WAVEfmt ");
  put32(out, 16);        // format chunk size
  put16(out, 1);         // integer PCM
  put16(out, 2);         // channels
  put32(out, rate);
  put32(out, rate * 4);  // bytes per second
  put16(out, 4);         // bytes per frame
  put16(out, 16);        // bits per sample
  putText(out, "data");
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    int16_t left = -16384;
    int16_t right = -16384;
    if (kind == "tone") {
      const double phase = 2.0 * std::numbers::pi * 2.0 * (i % 256) / 256.0;
      left = right = static_cast<int16_t>(std::lround(16384.0 * std::sin(phase)));
    } else if (kind == "count") {
      left = static_cast<int16_t>(i % 32768);
      right = static_cast<int16_t>(i / 32768);
    } else if (kind == "sweep") {
      const double t = static_cast<double>(i) / rate;
      const double length = static_cast<double>(frames) / rate;
      const double phase = 2.0 * std::numbers::pi * (200.0 * t + 1800.0 * t * t / (2.0 * length));
      left = right = static_cast<int16_t>(std::lround(16384.0 * std::sin(phase)));
    }
    put16(out, static_cast<uint16_t>(left));
    put16(out, static_cast<uint16_t>(right));
  }

  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
