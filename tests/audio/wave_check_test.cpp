// WAVE files whose chunk headers state more bytes than the file holds are refused before they are
// decoded (the decoder would allocate what a header states); files that are no RIFF WAVE files are
// left to the other readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/audio/music_decoder.h"
#include "platform/audio/wave_check.h"

namespace glowmere {
namespace {

std::string le32(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

// A chunk: its 4-letter id, the length its header states and the bytes that follow the header.
std::string chunk(const char* id, uint32_t stated, const std::string& body) { return id + le32(stated) + body; }
std::string chunk(const char* id, const std::string& body) {
  return chunk(id, static_cast<uint32_t>(body.size()), body);
}

// 16-bit mono PCM at 8000 Hz.
const std::string fmt = chunk("fmt ", std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
                                          std::string("\x02\x00\x10\x00", 4));

std::string riff(const char* form, const std::string& chunks) {
  return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + form + chunks;
}

struct WaveCase {
  const char* name;
  std::string bytes;
  const char* refused;  // a part of the reason, or "" when the file is let through
};

std::vector<WaveCase> waveCases() {
  const std::string samples(8, '\x10');
  return {
      {"good", riff("WAVE", fmt + chunk("data", samples)), ""},
      {"odd chunk and its padding", riff("WAVE", fmt + chunk("LIST", "abc") + std::string(1, '\0') + chunk("data", samples)), ""},
      {"no chunks", riff("WAVE", ""), ""},
      {"cut inside a chunk header", riff("WAVE", fmt + "dat"), ""},
      {"data cut short", riff("WAVE", fmt + chunk("data", 16, samples)), "\"data\" chunk states 16 bytes"},
      {"data stating 4 GiB", riff("WAVE", fmt + chunk("data", 0xFFFFFFFF, samples)),
       "\"data\" chunk states 4294967295 bytes, more than the file holds"},
      {"fmt stating more", riff("WAVE", chunk("fmt ", 1000, fmt.substr(8)) + chunk("data", samples)),
       "\"fmt \" chunk states 1000 bytes"},
      // The pad byte after an odd chunk is skipped: the header after it is read, and it lies.
      {"lie after a padded chunk", riff("WAVE", fmt + chunk("LIST", "abc") + std::string(1, '\0') + chunk("data", 100, samples)),
       "\"data\" chunk states 100 bytes"},
      {"one byte beyond", riff("WAVE", fmt + chunk("data", 9, samples)), "states 9 bytes"},
      {"RIFF but AVI", riff("AVI ", chunk("data", 0xFFFFFFFF, samples)), ""},
      {"not RIFF", "OggS" + std::string(40, '\0'), ""},
      {"shorter than the header", "RIFF" + le32(4), ""},
      {"empty", "", ""},
  };
}

TEST(WaveCheck, RefusesChunksBeyondTheFile) {
  TempFolder folder;
  for (const WaveCase& c : waveCases()) {
    const std::string why = audio::whyWaveChunksLie(folder.write("case.wav", c.bytes));
    if (*c.refused == '\0') {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.refused), std::string::npos) << c.name << ": " << why;
    }
  }
  EXPECT_EQ(audio::whyWaveChunksLie(folder.path("missing.wav")), "");
}

// The decoder says why, and decodes the same file once its header tells the truth.
TEST(WaveCheck, DecodingRefusesALyingHeader) {
  TempFolder folder;
  const std::string samples(8, '\x10');
  std::vector<int16_t> decoded{1};
  std::string error;
  const std::string lying = folder.write("lying.wav", riff("WAVE", fmt + chunk("data", 0xFFFFFFF0, samples)));
  EXPECT_FALSE(audio::decodeMusicFile(lying, decoded, error));
  EXPECT_EQ(error, "cannot decode " + lying + ": its \"data\" chunk states 4294967280 bytes, more than the file holds");
  EXPECT_TRUE(decoded.empty());
  const std::string honest = folder.write("honest.wav", riff("WAVE", fmt + chunk("data", samples)));
  EXPECT_TRUE(audio::decodeMusicFile(honest, decoded, error)) << error;
  EXPECT_FALSE(decoded.empty());
}

}  // namespace
}  // namespace glowmere
