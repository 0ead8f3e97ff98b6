/*
 * Reads the sound colour file with two keyword rules that fill a caller's colour track and music
 * path.
 */
#include "anim/sound_color_file.h"

#include "formats/text_reader.h"

namespace glowmere {

namespace {

void applyColorKey(SoundColorSettings& settings, const TokenList& tokens) {
  TrackKey key;
  math::Color value;
  if (parseColorKey(tokens, key, value)) addKey(settings.colorTrack, key, value);
}

// Each later mp3 line overwrites the path.
void applyMusicPath(SoundColorSettings& settings, const TokenList& tokens) { settings.musicPath = tokens[1]; }

constexpr KeywordRule<SoundColorSettings> soundColorRules[] = {
    {"s", 3, &applyColorKey},
    {"mp3", 2, &applyMusicPath},
};

}  // namespace

// settings holds references, so passing it by value still writes into the caller's track and path.
bool readSoundColorFile(const std::string& path, SoundColorSettings settings) {
  return readKeywordFile<SoundColorSettings>(path, soundColorRules, settings);
}

std::span<const KeywordRule<SoundColorSettings>> soundColorKeywords() { return soundColorRules; }

}  // namespace glowmere
