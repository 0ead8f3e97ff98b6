/*
 * Decodes a whole music file into memory by briefly opening a silent mixer output, loading the
 * file as a chunk and copying out its samples.
 */
#include "platform/audio/music_decoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/audio/sound_output.h"
#include "platform/audio/wave_check.h"
#include "platform/os/regular_file.h"

namespace glowmere::audio {

bool decodeMusicFile(const std::string& path, std::vector<int16_t>& samples, std::string& error) {
  samples.clear();
  std::string why = os::whyNotReadable(path, os::maxAssetFileBytes);
  // The WAVE chunk check runs only after the file has passed the readability and size check.
  if (why.empty()) why = whyWaveChunksLie(path);
  if (!why.empty()) {
    error = "cannot decode " + path + ": " + why;
    return false;
  }
  if (!openSilentOutput()) {
    error = std::string("no audio output to decode with: ") + SDL_GetError();
    return false;
  }
  // The chunk loader decodes the whole file into the format the mixer was opened with.
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    error = "cannot decode " + path + ": " + Mix_GetError();
    closeSilentOutput();
    return false;
  }
  // alen counts bytes: 176400 bytes become 88200 samples, which is one second of stereo at 44100
  // frames.
  samples.resize(chunk->alen / sizeof(int16_t));
  std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  closeSilentOutput();
  return true;
}

}  // namespace glowmere::audio
