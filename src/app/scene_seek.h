#pragma once

#include <cstdint>
#include <vector>

#include "anim/value_track.h"
#include "app/frame_stepper.h"
#include "scene/scene_setup.h"

namespace glowmere {

// The step at which a scene is brought to a later time: the capture tool's default frame rate, so
// that the state reached is the state a default capture shows at that time.
inline constexpr float seekStep = 1.0f / 30.0f;

// Computes update frames on the calling thread, while the update thread is idle, at seekStep from
// the current state until the next frame to compute lies at `time` or later. Before each frame the
// loudness is taken from `music` (decoded, 44100 Hz stereo; empty means silence) as a capture takes
// it. Returns the last computed frame (in the render slot); without frames to compute, the frame
// before the next one.
SteppedFrames seekScene(float time, const std::vector<int16_t>& music);

// Decodes musicPath into `music` for the frames a move computes: they take their loudness from
// it. Empty (silence), with the reason on the debugger output, when the music cannot be decoded.
// Decoded, the running music goes on from these samples at the scene's next frame time (held if
// it was held): from then on every move sets it to the move's time, whatever the file's format.
void decodeSceneMusic(std::vector<int16_t>& music);

// What the start-up read that every rebuild starts from again: the sound colour track before its
// first evaluation. Kept by what moves the scene (the loop, the authoring session).
struct SceneStart {
  ColorTrack soundColor;
};

// The scene's start as it is now. Call it once after start-up, before the first frame.
SceneStart keepSceneStart();
// Reads the sound colour file again (its keys and the music file it names) and returns that as the
// start of every later rebuild. Main thread only, with the update thread idle.
SceneStart rereadSceneStart();

// Builds the World and the sound state anew from `start`, as at start-up, and brings them to
// `time` with seekScene. Main thread only, with the update thread idle; the next frame to compute
// is then at `time`. A negative result (the scene could not be set up) ends the program.
// `builtIn` (may be null) receives the milliseconds building the World took.
int32_t restartSceneAt(const SceneTarget& target, const SceneStart& start, float time,
                       const std::vector<int16_t>& music, SteppedFrames& last, double* builtIn = nullptr);

// What the player does to start at a later time or to jump back: holds the music and keeps its
// levels away from the frames being computed, brings the scene to `time` (built anew from
// `rebuildFrom` first when it is given), then plays the music on from `time`. Main thread only,
// with the update thread idle.
int32_t moveSceneTo(const SceneTarget& target, float time, const SceneStart* rebuildFrom,
                    const std::vector<int16_t>& music, SteppedFrames& last, double* builtIn = nullptr);

}  // namespace glowmere
