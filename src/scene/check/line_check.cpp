#include "scene/check/line_check.h"

#include <algorithm>

#include "anim/activity_track.h"
#include "anim/value_track.h"

namespace glowmere {

namespace {

bool hasTab(const TokenList& tokens) {
  return std::any_of(tokens.begin(), tokens.end(),
                     [](const std::string& token) { return token.find('\t') != std::string::npos; });
}

std::string tokenCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " token" : " tokens"); }

// The track's own parser for the form; the value is not looked at.
bool parseValueKey(KeyForm form, const TokenList& tokens, TrackKey& key) {
  switch (form) {
    case KeyForm::scalar: {
      float value = 0.0f;
      return parseScalarKey(tokens, key, value);
    }
    case KeyForm::vec3: {
      math::Vec3 value;
      return parseVec3Key(tokens, key, value);
    }
    default: {
      math::Color value;
      return parseColorKey(tokens, key, value);
    }
  }
}

// The tokens a refused key line would need for its kind word: the parser is asked again with
// more tokens. Zero when no count makes it a key, that is, when the kind word is unknown.
std::size_t tokensNeededForKey(KeyForm form, const TokenList& tokens) {
  constexpr std::size_t mostValues = 8;
  TokenList longer = tokens;
  TrackKey key;
  for (std::size_t extra = 1; extra <= mostValues; ++extra) {
    longer.push_back("0");
    if (parseValueKey(form, longer, key)) return longer.size();
  }
  return 0;
}

const char* kindWordOf(const TrackKey& key) {
  if (key.kind == KeyJump) return "J";
  if (key.kind == KeyLerp) return "I";
  if (key.kind == KeyStop) return "S";
  return "P";
}

void checkValueKey(KeyForm form, const TokenList& tokens, bool& trackHasKey, const LineReport& report) {
  TrackKey key;
  if (!parseValueKey(form, tokens, key)) {
    const std::size_t needed = tokensNeededForKey(form, tokens);
    if (needed == 0) {
      report.error("'" + tokens[1] + "' is no key kind: the line is ignored");
    } else {
      report.error("a '" + tokens[1] + "' key of this track needs " + tokenCount(needed) + ", the line has " +
                   std::to_string(tokens.size()) + ": the line is ignored");
    }
    return;
  }
  if (key.kind == KeySoundOffset) return;
  if (key.duration < 0.0f && key.kind != KeyStop) {
    report.warning("negative duration " + tokens[2] + " of a '" + tokens[1] +
                   "' key: its segment ends at once and pushes the later keys back");
  }
  if (!trackHasKey) {
    trackHasKey = true;
    if (key.kind != KeyJump) {
      report.warning(std::string("the track's first key has kind ") + kindWordOf(key) +
                     ", not J: the track holds this key's value for its first segment");
    }
  }
}

}  // namespace

const KeywordShape* matchKeyword(std::span<const KeywordShape> keywords, const TokenList& tokens,
                                 const LineReport& report) {
  for (const KeywordShape& keyword : keywords) {
    if (tokens[0] != keyword.word) continue;
    if (tokens.size() >= keyword.tokensNeeded) return &keyword;
    if (hasTab(tokens)) {
      report.error("a tab separates words, but only spaces do: the line is ignored");
    } else {
      report.error("'" + tokens[0] + "' needs " + tokenCount(keyword.tokensNeeded) + ", the line has " +
                   std::to_string(tokens.size()) + ": the line is ignored");
    }
    return nullptr;
  }
  // The readers skip it like any unknown word, but a line that starts with "#" is meant as a comment.
  if (tokens[0].starts_with('#')) return nullptr;
  if (hasTab(tokens)) {
    report.error("a tab separates words, but only spaces do: the line is ignored");
  } else {
    report.error("unknown keyword '" + tokens[0] + "': the line is ignored");
  }
  return nullptr;
}

void checkKeyLine(KeyForm form, const TokenList& tokens, bool& trackHasKey, const LineReport& report) {
  if (form != KeyForm::activity) {
    checkValueKey(form, tokens, trackHasKey, report);
    return;
  }
  float duration = 0.0f;
  bool state = false;
  // A negative duration is the stop mark of an on/off track: no mistake.
  if (parseActivityKey(tokens, duration, state)) checkBooleanWord(tokens[2], report);
  trackHasKey = true;
}

void checkBooleanWord(const std::string& word, const LineReport& report) {
  static constexpr std::string_view falseWords[] = {"false", "FALSE", "f", "F"};
  if (parseBool(word)) return;
  if (std::find(std::begin(falseWords), std::end(falseWords), word) != std::end(falseWords)) return;
  report.warning("'" + word + "' is no boolean word: it reads as false");
}

}  // namespace glowmere
