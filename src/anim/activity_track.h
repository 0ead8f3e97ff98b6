#pragma once

#include <cstdint>
#include <vector>

#include "formats/text_tokens.h"

namespace glowmere {

// An on/off schedule: each key holds a duration in whole seconds and a state that takes effect when
// the duration has run out, measured from the previous switch. The first key's state is also the
// initial state. A negative duration marks the key at which the track stops for good.
struct ActivityTrack {
  // A track without keys is on: lights, water surfaces and probes with no schedule are always on.
  bool active[2] = {true, true};
  bool stopped = false;
  float elapsed = 0.0f;
  bool state = true;
  uint32_t keyIndex = 0;
  std::vector<float> durations;
  std::vector<bool> states;
};

// An on/off key line: keyword, duration (whole seconds), state word. False, and nothing to add,
// when the line has fewer than 3 tokens.
bool parseActivityKey(const TokenList& tokens, float& duration, bool& state);

void addKey(ActivityTrack& track, float duration, bool state);

// Advances the track by delta seconds and writes its update slot; at most one switch per call.
void evaluate(ActivityTrack& track, float delta);

}  // namespace glowmere
