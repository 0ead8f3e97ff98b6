#include "app/scene_seek.h"

#include <chrono>
#include <string>
#include <utility>

#include "anim/loudness.h"
#include "anim/music_levels.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "anim/start_sound.h"
#include "core/frame_slots.h"
#include "platform/audio/music_control.h"
#include "platform/audio/music_decoder.h"
#include "platform/os/debug_output.h"
#include "scene/scene_setup.h"
#include "world/world.h"

namespace glowmere {

SteppedFrames seekScene(float time, const std::vector<int16_t>& music) {
  SteppedFrames last{renderSlot, updateDelta, updateTime};
  SoundOutputRec receiver;
  // Half a step of tolerance: a frame whose time falls short of `time` by rounding alone is the
  // frame at `time`.
  while (updateTime + 0.5f * seekStep < time) {
    feedMusicLevels(receiver, music, updateTime);
    last = advanceFrame(seekStep);
  }
  return last;
}

void decodeSceneMusic(std::vector<int16_t>& music) {
  std::string error;
  if (!audio::decodeMusicFile(musicPath, music, error)) {
    os::debugOutput("The frames computed to reach a scene time take their loudness from silence: " + error + "\n");
    return;
  }
  if (soundEngine == nullptr) return;
  // The music has played on while it was decoded; it goes on from the samples at the scene's
  // time, so that it starts together with the picture and can be set to any time from now on.
  const bool held = audio::isMusicHeld(*soundEngine);
  audio::playMusicFrom(*soundEngine, musicPath, music, updateTime);
  if (held) audio::pauseMusic(*soundEngine);
}

SceneStart keepSceneStart() { return SceneStart{soundColorTrack}; }

SceneStart rereadSceneStart() {
  readSoundSettings();
  return keepSceneStart();
}

int32_t restartSceneAt(const SceneTarget& target, const SceneStart& start, float time,
                       const std::vector<int16_t>& music, SteppedFrames& last, double* builtIn) {
  // The old World lives on while the new one is built, which takes over the files it was built
  // with that have not changed.
  World* const previous = std::exchange(theWorld, nullptr);
  resetFrameSlots();
  loudness[0] = loudness[1] = 0.0f;
  for (std::atomic<float>& level : sampleLevels) level.store(0.0f, std::memory_order_relaxed);
  soundColorTrack = start.soundColor;
  const auto started = std::chrono::steady_clock::now();
  const int32_t result = setupSceneAfter(target, previous);
  destroyWorld(previous);
  if (builtIn != nullptr) {
    *builtIn = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }
  if (result < 0) return result;
  last = seekScene(time, music);
  return 0;
}

int32_t moveSceneTo(const SceneTarget& target, float time, const SceneStart* rebuildFrom,
                    const std::vector<int16_t>& music, SteppedFrames& last, double* builtIn) {
  if (soundEngine != nullptr) {
    audio::pauseMusic(*soundEngine);
    audio::setMixedOutputReceiver(*soundEngine, nullptr);
  }
  int32_t result = 0;
  if (rebuildFrom != nullptr) {
    result = restartSceneAt(target, *rebuildFrom, time, music, last, builtIn);
  } else {
    last = seekScene(time, music);
  }
  if (soundEngine != nullptr && result >= 0) {
    audio::setMixedOutputReceiver(*soundEngine, soundOutputReceiver);
    audio::playMusicFrom(*soundEngine, musicPath, music, updateTime);
  }
  return result;
}

}  // namespace glowmere
