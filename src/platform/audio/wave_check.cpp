/*
 * Walks the chunk headers of a RIFF WAVE file and reports the first chunk whose stated length runs
 * past the end of the file. A file that cannot be opened, is too short to hold the header, or is
 * not RIFF WAVE yields an empty string.
 */
#include "platform/audio/wave_check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace glowmere::audio {

namespace {

uint32_t littleEndian32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::string whyWaveChunksLie(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string why;
  unsigned char header[12];
  if (std::fread(header, 1, sizeof header, file) == sizeof header && std::memcmp(header, "RIFF", 4) == 0 &&
      std::memcmp(header + 8, "WAVE", 4) == 0 && std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    // Chunks follow the 12-byte header, each an 8-byte header and its data padded to an even length.
    long offset = 12;
    unsigned char chunk[8];
    while (offset + 8 <= size && std::fseek(file, offset, SEEK_SET) == 0 && std::fread(chunk, 1, 8, file) == 8) {
      const uint32_t length = littleEndian32(chunk + 4);
      // The right side is never negative, since the loop keeps offset + 8 <= size; a 100-byte file
      // with a chunk at 12 allows it at most 80 bytes.
      if (length > static_cast<unsigned long>(size - offset - 8)) {
        why = "its \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" chunk states " +
              std::to_string(length) + " bytes, more than the file holds";
        break;
      }
      // An odd length takes one pad byte, so a 5-byte chunk at 12 puts the next header at 26.
      offset += 8 + static_cast<long>(length) + static_cast<long>(length & 1);
    }
  }
  std::fclose(file);
  return why;
}

}  // namespace glowmere::audio
