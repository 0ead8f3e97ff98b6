#include "platform/audio/sound_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/engine_state.h"
#include "platform/audio/sound_output.h"
#include "platform/os/debug_output.h"
#include "platform/os/regular_file.h"

namespace glowmere::audio {

namespace {

SoundEngine* existingEngine = nullptr;

// Runs on SDL's audio thread with each mixed block. The receiver travels as the callback's
// argument, so a new registration never races with a block being delivered.
void deliverMixedBlock(void* receiver, Uint8* block, int byteCount) {
  static_cast<MixedOutputReceiver*>(receiver)->OnAudioDataReady(block, byteCount, outputRate);
}

}  // namespace

void stopMusic(SoundEngine& engine) {
  engine.decoded.stop();
  if (engine.music == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(engine.music);
  engine.music = nullptr;
}

SoundEngine* createSoundEngine() {
  if (existingEngine != nullptr) {
    os::debugOutput("A sound engine is already running; no second one is made.\n");
    return nullptr;
  }
  // Loads the MP3 and Ogg Vorbis decoders now rather than at the first file; WAV needs none. A
  // decoder that is missing shows when a file of its format cannot be played.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (!openSoundOutput()) {
    Mix_Quit();
    return nullptr;
  }
  existingEngine = new SoundEngine;
  return existingEngine;
}

void setMixedOutputReceiver(SoundEngine&, MixedOutputReceiver* receiver) {
  // Mix_SetPostMix holds the audio device's lock while it swaps the callback.
  if (receiver == nullptr) {
    Mix_SetPostMix(nullptr, nullptr);
  } else {
    Mix_SetPostMix(&deliverMixedBlock, receiver);
  }
}

bool play2D(SoundEngine& engine, const std::string& path) {
  stopMusic(engine);
  const std::string why = os::whyNotReadable(path, os::maxAssetFileBytes);
  if (!why.empty()) {
    os::debugOutput("Cannot play the music file " + path + ": " + why + "\n");
    return false;
  }
  engine.music = Mix_LoadMUS(path.c_str());
  if (engine.music == nullptr) {
    os::debugOutput("Cannot play the music file " + path + ": " + Mix_GetError() + "\n");
    return false;
  }
  if (Mix_PlayMusic(engine.music, 0) != 0) {  // 0: play once, no repeat
    os::debugOutput("Cannot play the music file " + path + ": " + Mix_GetError() + "\n");
    stopMusic(engine);
    return false;
  }
  return true;
}

bool isMusicPlaying(const SoundEngine& engine) {
  if (engine.decoded.started()) return engine.decoded.playing();
  return engine.music != nullptr && Mix_PlayingMusic() != 0;
}

double musicPosition(const SoundEngine& engine) {
  if (engine.decoded.started()) return engine.decoded.position();
  return engine.music != nullptr ? Mix_GetMusicPosition(engine.music) : -1.0;
}

void dropSoundEngine(SoundEngine*& engine) {
  if (engine == nullptr) return;
  stopMusic(*engine);
  Mix_SetPostMix(nullptr, nullptr);
  closeSoundOutput();
  Mix_Quit();
  delete engine;
  if (existingEngine == engine) existingEngine = nullptr;
  engine = nullptr;
}

}  // namespace glowmere::audio
