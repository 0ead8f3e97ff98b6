// Any text read as key lines of every track type, then played for a few frames.
#include <cstddef>
#include <cstdint>

#include "anim/activity_track.h"
#include "anim/loudness.h"
#include "anim/value_track.h"
#include "core/frame_slots.h"
#include "formats/text_reader.h"
#include "fuzz_support.h"

using namespace glowmere;

namespace {

// One track of each kind; every input line is offered to all four parsers, so a line that parses
// as several kinds lands in several tracks.
struct Tracks {
  ScalarTrack scalar;
  Vec3Track vector;
  ColorTrack color;
  ActivityTrack activity;
};

// Adds a key only when the parser reports success, so a rejected line leaves the track as it was.
// The key and value it was given are then dropped.
template <typename Track, typename Value, typename Parser>
void addParsed(Track& track, const TokenList& tokens, Parser parse) {
  TrackKey key;
  Value value{};
  if (parse(tokens, key, value)) addKey(track, key, value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeFile("keys.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  Tracks tracks;
  readTextFile("keys.txt", [&](const TokenList& tokens) {
    addParsed<ScalarTrack, float>(tracks.scalar, tokens, parseScalarKey);
    addParsed<Vec3Track, math::Vec3>(tracks.vector, tokens, parseVec3Key);
    addParsed<ColorTrack, math::Color>(tracks.color, tokens, parseColorKey);
    float duration = 0;
    bool state = false;
    // Activity keys are a duration and an on/off state rather than a TrackKey and value, so they
    // bypass addParsed.
    if (parseActivityKey(tokens, duration, state)) addKey(tracks.activity, duration, state);
  });
  // Both loudness entries get fixed values before evaluation, so every input is played with the
  // same ones.
  loudness[0] = loudness[1] = 0.5f;
  for (int frame = 0; frame < 16; ++frame) {
    // The deltas cycle through 0, 0.25, 0.5, 0.75 and 1.0 (frame 7 gives 0.5), so zero-length
    // steps are played as well as full ones.
    const float delta = 0.25f * static_cast<float>(frame % 5);
    evaluate(tracks.scalar, delta);
    evaluate(tracks.vector, delta);
    evaluate(tracks.color, delta);
    evaluate(tracks.activity, delta);
    // The slots are swapped after every frame, so the 16 frames alternate between them.
    std::swap(updateSlot, renderSlot);
  }
  return 0;
}
