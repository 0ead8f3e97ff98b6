#include "anim/value_track.h"

#include "anim/loudness.h"
#include "anim/track_value_ops.h"
#include "core/frame_slots.h"

namespace glowmere {

namespace {

// Reads the components of a value from consecutive tokens.
void readValue(const TokenList& tokens, std::size_t first, float& value) { value = parseFloat(tokens[first]); }
void readValue(const TokenList& tokens, std::size_t first, math::Vec3& value) {
  value = {parseFloat(tokens[first]), parseFloat(tokens[first + 1]), parseFloat(tokens[first + 2])};
}
void readValue(const TokenList& tokens, std::size_t first, math::Color& value) {
  value = {parseFloat(tokens[first]), parseFloat(tokens[first + 1]), parseFloat(tokens[first + 2]),
           parseFloat(tokens[first + 3])};
}

template <typename T>
constexpr std::size_t componentCount = sizeof(T) / sizeof(float);

// Token counts (keyword included) per kind word: "J"/"I" need kind, duration and the components;
// "P" kind, duration and n; "S" kind and duration; "SO" kind and the components.
template <typename T>
bool parseKey(const TokenList& tokens, TrackKey& key, T& value) {
  key = TrackKey{};
  value = T{};
  if (tokens.size() < 3) return false;
  const std::string& word = tokens[1];
  const std::size_t n = componentCount<T>;
  if ((word == "J" || word == "I") && tokens.size() >= 3 + n) {
    key.kind = word == "J" ? KeyJump : KeyLerp;
    key.duration = parseFloat(tokens[2]);
    readValue(tokens, 3, value);
    return true;
  }
  if (word == "P" && tokens.size() >= 4) {
    // The code is kept in 16 bits, as stored scene files expect.
    key.kind = static_cast<int16_t>(static_cast<uint32_t>(parseInt(tokens[3])) + KeyPause);
    key.duration = parseFloat(tokens[2]);
    return true;
  }
  if (word == "S") {
    key.kind = KeyStop;
    key.duration = parseFloat(tokens[2]);
    return true;
  }
  if (word == "SO" && tokens.size() >= 2 + n) {
    key.kind = KeySoundOffset;
    readValue(tokens, 2, value);
    return true;
  }
  return false;
}

}  // namespace

bool parseScalarKey(const TokenList& tokens, TrackKey& key, float& value) { return parseKey(tokens, key, value); }
bool parseVec3Key(const TokenList& tokens, TrackKey& key, math::Vec3& value) { return parseKey(tokens, key, value); }
bool parseColorKey(const TokenList& tokens, TrackKey& key, math::Color& value) { return parseKey(tokens, key, value); }

template <typename T>
void addKey(ValueTrack<T>& track, const TrackKey& key, const T& value) {
  if (key.kind == KeySoundOffset) {
    track.soundFactor = value;
    track.soundDriven = true;
    return;
  }
  track.keys.push_back(key);
  track.values.push_back(value);
  if (track.keys.size() == 1) {
    track.value[0] = value;
    track.value[1] = value;
    track.startValue = value;
  }
}

template <typename T>
void evaluate(ValueTrack<T>& track, float delta) {
  if (track.keys.empty()) return;
  const int u = updateSlot;
  if (track.stopped) {
    // Both slots end with the output of the stop frame, kept in startValue: otherwise the other
    // slot keeps an older value (or another loudness term) and the output flickers for ever.
    track.value[u] = track.startValue;
    return;
  }
  const int r = renderSlot;
  track.elapsed += delta;
  const TrackKey& ending = track.keys[track.keyIndex];
  if (ending.duration <= track.elapsed) {
    if (ending.kind != KeyPause) track.startValue = track.values[track.keyIndex];
    track.elapsed -= ending.duration;
    if (++track.keyIndex == track.keys.size()) track.keyIndex = 0;
  }
  const TrackKey& current = track.keys[track.keyIndex];
  T& out = track.value[u];
  if (current.kind == KeyLerp) {
    // A zero-length interpolation reaches the key's value at once instead of dividing by zero.
    const float f = current.duration > 0.0f ? track.elapsed / current.duration : 1.0f;
    out = lerpValue(track.startValue, track.values[track.keyIndex], f);
  } else if (current.kind == KeyJump) {
    out = track.startValue;
  } else if (current.kind == KeyStop) {
    out = track.value[r];
    if (track.soundDriven) addScaled(out, loudness[u], track.soundFactor);
    track.startValue = out;
    track.stopped = true;
    return;
  } else {
    // A pause holds the value the previous segment reached (its start value), in both slots alike,
    // so the output neither flickers between the slots' older values nor piles up loudness terms.
    out = track.startValue;
  }
  if (track.soundDriven) addScaled(out, loudness[u], track.soundFactor);
}

template void addKey(ScalarTrack&, const TrackKey&, const float&);
template void addKey(Vec3Track&, const TrackKey&, const math::Vec3&);
template void addKey(ColorTrack&, const TrackKey&, const math::Color&);
template void evaluate(ScalarTrack&, float);
template void evaluate(Vec3Track&, float);
template void evaluate(ColorTrack&, float);

}  // namespace glowmere
