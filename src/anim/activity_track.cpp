#include "anim/activity_track.h"

#include "core/frame_slots.h"

namespace glowmere {

bool parseActivityKey(const TokenList& tokens, float& duration, bool& state) {
  if (tokens.size() < 3) return false;
  duration = static_cast<float>(parseInt(tokens[1]));
  state = parseBool(tokens[2]);
  return true;
}

void addKey(ActivityTrack& track, float duration, bool state) {
  track.durations.push_back(duration);
  track.states.push_back(state);
  if (track.durations.size() == 1) {
    track.state = state;
    track.active[0] = state;
    track.active[1] = state;
  }
}

void evaluate(ActivityTrack& track, float delta) {
  if (track.durations.empty()) return;
  if (track.stopped) {
    // Both slots end with the final state: a switch in the frame the schedule stopped would
    // otherwise leave the other slot at the old state, and the output would flicker for ever.
    track.active[updateSlot] = track.state;
    return;
  }
  track.elapsed += delta;
  if (track.durations[track.keyIndex] <= track.elapsed) {
    track.state = track.states[track.keyIndex];
    track.elapsed -= track.durations[track.keyIndex];
    if (++track.keyIndex == track.durations.size()) track.keyIndex = 0;
  }
  track.active[updateSlot] = track.state;
  if (track.durations[track.keyIndex] < 0.0f) track.stopped = true;
}

}  // namespace glowmere
