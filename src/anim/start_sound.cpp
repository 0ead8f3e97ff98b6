#include "anim/start_sound.h"

#include "anim/sound_color_file.h"
#include "anim/sound_color_track.h"
#include "formats/scene_folder.h"
#include "platform/os/debug_output.h"

namespace glowmere {

std::string musicPath;
audio::SoundEngine* soundEngine = nullptr;
SoundOutputRec* soundOutputReceiver = nullptr;

bool readSoundSettings() {
  // The file's keys replace any read before (the reader adds keys to the track).
  soundColorTrack = ColorTrack{math::Color{0.0f, 0.0f, 0.0f, 0.0f}};
  musicPath = defaultMusicPath;
  const bool read = readSoundColorFile(soundColorFilePath, {soundColorTrack, musicPath});
  noteFileOutsideSceneFolder(musicPath);
  return read;
}

int32_t startSound() {
  if (!readSoundSettings()) return 0;

  soundOutputReceiver = new SoundOutputRec;
  soundEngine = audio::createSoundEngine();
  if (soundEngine == nullptr) {
    // No output at all: no levels arrive and the loudness stays 0.
    os::debugOutput("The music is not played: no sound engine.\n");
    return 0;
  }
  audio::setMixedOutputReceiver(*soundEngine, soundOutputReceiver);
  // A file that cannot be played has been reported by the engine; the output runs on in silence.
  audio::play2D(*soundEngine, musicPath);
  return 0;
}

void releaseSound() {
  audio::dropSoundEngine(soundEngine);
  delete soundOutputReceiver;
  soundOutputReceiver = nullptr;
}

}  // namespace glowmere
