// loudness_curve: prints, as CSV, the loudness the player measures, for a sine tone at each level
// (`tone`) or for every frame of a music file (`music FILE`). plot_loudness.py turns both into the
// plot of docs/authoring.md.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "loudness_rows.h"
#include "platform/audio/music_decoder.h"

using namespace glowmere;

namespace {

constexpr double framesPerSecond = 30.0;  // as the capture tool and glowmere --from step the scene

int usage() {
  std::fputs("Usage: loudness_curve tone\n       loudness_curve music FILE\n", stderr);
  return 2;
}

void printTone() {
  std::printf("amplitude_db,mean_level,loudness\n");
  const loudnesscurve::ToneRow silence = loudnesscurve::measureSilence();
  std::printf("silence,%.6f,%.6f\n", silence.meanLevel, silence.loudness);
  for (int tenths = -1000; tenths <= 0; tenths += 5) {
    const loudnesscurve::ToneRow row = loudnesscurve::measureTone(tenths / 10.0);
    std::printf("%.1f,%.6f,%.6f\n", row.amplitudeDb, row.meanLevel, row.loudness);
  }
}

int printMusic(const std::string& file) {
  std::vector<int16_t> music;
  std::string error;
  if (!audio::decodeMusicFile(file, music, error)) {
    std::fprintf(stderr, "loudness_curve: %s\n", error.c_str());
    return 1;
  }
  std::printf("time,loudness,rms_db\n");
  for (const loudnesscurve::MusicRow& row : loudnesscurve::measureMusic(music, framesPerSecond)) {
    std::printf("%.4f,%.6f,%.2f\n", row.time, row.loudness, row.rmsDb);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "tone") == 0) {
    printTone();
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "music") == 0) return printMusic(argv[2]);
  return usage();
}
