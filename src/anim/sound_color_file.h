#pragma once

#include <span>
#include <string>

#include "anim/value_track.h"
#include "formats/text_reader.h"

namespace glowmere {

// What general/soundcolor.txt sets: the keys of the sound colour track and the music file.
struct SoundColorSettings {
  ColorTrack& colorTrack;
  std::string& musicPath;
};

// Reads a sound colour file: "s <key>" lines (at least 3 tokens) add a key to the colour track,
// "mp3 <path>" lines (at least 2 tokens) name the music file, the last such line winning. Key lines
// of an unknown kind or with too few values add nothing. False, after telling the user, when the
// file cannot be opened; then nothing is changed.
bool readSoundColorFile(const std::string& path, SoundColorSettings settings);

// The keywords the sound colour file is read with, in test order.
std::span<const KeywordRule<SoundColorSettings>> soundColorKeywords();

}  // namespace glowmere
