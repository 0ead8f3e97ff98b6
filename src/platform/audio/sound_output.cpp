#include "platform/audio/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <string>

#include "platform/os/debug_output.h"

namespace glowmere::audio {

namespace {

std::atomic<bool> outputLost{false};

// Runs on the thread that notices the loss (SDL's audio thread) as the event is posted. SDL goes on
// calling the mixer at the output's pace without a device, so the music and the levels go on in
// silence; this only says so, once.
int watchOutputLoss(void*, SDL_Event* event) {
  if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 && !outputLost.exchange(true)) {
    os::debugOutput("The sound device was lost; the music goes on in silence.\n");
  }
  return 1;
}

// Starts SDL's audio with the driver the system chooses (null) or with the one named. The name
// overrides, for this one start, whatever the environment asks for.
bool startAudio(const char* driver) {
  if (driver == nullptr) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

bool openOn(const char* driver) {
  if (!startAudio(driver)) return false;
  // The device may not change rate, format or channel count: SDL converts the mix for the device,
  // so that receivers always see the output format.
  if (Mix_OpenAudioDevice(outputRate, AUDIO_S16SYS, outputChannels, outputBlockFrames, nullptr, 0) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

bool openSoundOutput() {
  outputLost = false;
  SDL_DelEventWatch(&watchOutputLoss, nullptr);
  SDL_AddEventWatch(&watchOutputLoss, nullptr);
  if (openOn(nullptr)) return true;
  os::debugOutput(std::string("The sound device could not be opened (") + SDL_GetError() +
                  "); the sound is mixed into a silent output instead.\n");
  if (openOn("dummy")) return true;
  os::debugOutput(std::string("No sound output could be opened: ") + SDL_GetError() + "\n");
  return false;
}

bool openSilentOutput() { return openOn("dummy"); }

void closeSilentOutput() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool soundOutputLost() { return outputLost; }

void closeSoundOutput() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_DelEventWatch(&watchOutputLoss, nullptr);
}

}  // namespace glowmere::audio
