// make_music <out.wav>: synthesizes the demo's music track (see arrangement.h for its sections)
// and writes it as a 44100 Hz 16-bit stereo WAV file. Every run writes the same bytes: the
// voices are our own oscillators, filters and envelopes, and the noise comes from fixed seeds.
#include <cstdio>
#include <string>

#include "arrangement.h"
#include "effects.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_music <out.wav>\n");
    return 2;
  }
  using namespace glowmere::music;
  if (!writeStereoWav(argv[1], toPcm16(renderTrack()))) {
    std::fprintf(stderr, "make_music: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
