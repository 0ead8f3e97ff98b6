// Any bytes as a music file, decoded whole as the capture tool decodes the music: the decoder is
// chosen by the content (WAV, MP3, Ogg Vorbis and the others the mixer knows).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/audio/music_decoder.h"

using namespace glowmere;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeFile("music", std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<int16_t> samples;
  std::string error;
  audio::decodeMusicFile("music", samples, error);
  return 0;
}
