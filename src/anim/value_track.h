#pragma once

#include <cstdint>
#include <vector>

#include "anim/track_key.h"
#include "formats/text_tokens.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace glowmere {

// A keyframed value that loops through its keys and is evaluated once per frame on the update
// thread into the update slot of `value`; the render thread reads the render slot.
template <typename T>
struct ValueTrack {
  T value[2] = {};
  float elapsed = 0.0f;
  T startValue = {};  // where the current segment starts; after a stop, the final output
  uint32_t keyIndex = 0;
  std::vector<TrackKey> keys;
  std::vector<T> values;
  bool stopped = false;
  T soundFactor = {};
  bool soundDriven = false;

  ValueTrack() = default;
  // The owner's initial value: the output of both slots and the start value until the first key.
  explicit ValueTrack(const T& initial) : value{initial, initial}, startValue(initial) {}
};

using ScalarTrack = ValueTrack<float>;
using Vec3Track = ValueTrack<math::Vec3>;
using ColorTrack = ValueTrack<math::Color>;

// Key-line parsers. The key begins at token 1 (token 0 is the owner's keyword). They return false,
// and the caller adds nothing, for a line whose kind word is unknown or that has too few tokens for
// its kind. The value is zero for kinds that carry none.
bool parseScalarKey(const TokenList& tokens, TrackKey& key, float& value);
bool parseVec3Key(const TokenList& tokens, TrackKey& key, math::Vec3& value);
bool parseColorKey(const TokenList& tokens, TrackKey& key, math::Color& value);

// Appends a key, or for a sound-offset key sets the sound factor. The first key's value becomes the
// output of both slots and the start value.
template <typename T>
void addKey(ValueTrack<T>& track, const TrackKey& key, const T& value);

// Advances the track by delta seconds and writes its update slot. Passes at most one key boundary
// per call; allocates nothing.
template <typename T>
void evaluate(ValueTrack<T>& track, float delta);

extern template void addKey(ScalarTrack&, const TrackKey&, const float&);
extern template void addKey(Vec3Track&, const TrackKey&, const math::Vec3&);
extern template void addKey(ColorTrack&, const TrackKey&, const math::Color&);
extern template void evaluate(ScalarTrack&, float);
extern template void evaluate(Vec3Track&, float);
extern template void evaluate(ColorTrack&, float);

}  // namespace glowmere
