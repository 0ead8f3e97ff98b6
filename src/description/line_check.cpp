/*
 * Checks one tokenised spec file line against what the readers do, adding errors and warnings to a
 * LineReport and changing nothing. matchKeyword finds the line's keyword or reports why it is
 * skipped; checkKeyLine runs a key line through the tracks' own parsers, learning by repeated
 * parsing how many tokens a key needs or reads, and warns of words read differently from how they
 * look. trackHasKey carries state across a track's lines so only its first key gets the J check.
 */
#include "description/line_check.h"

#include <algorithm>
#include <sstream>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "formats/scene_folder.h"

namespace glowmere {

namespace {

// A token holding a tab shows two words joined by a tab, which explains a refused line better than
// a token count.
bool hasTab(const TokenList& tokens) {
  return std::any_of(tokens.begin(), tokens.end(),
                     [](const std::string& token) { return token.find('\t') != std::string::npos; });
}

std::string tokenCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " token" : " tokens"); }

// The track's own parser for the form; the value is not looked at.
bool parseValueKey(KeyForm form, const TokenList& tokens, TrackKey& key) {
  // Activity keys never get here, as checkKeyLine sends them to checkActivityKey, so the default
  // case serves colour only.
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
  // Appends '0' tokens one at a time, at most eight, and returns the first length the parser
  // accepts; e.g. a 4-token line first accepted after two zeros gives 6. No accepted length
  // returns 0, read as an unknown kind word.
  constexpr std::size_t mostValues = 8;
  TokenList longer = tokens;
  TrackKey key;
  for (std::size_t extra = 1; extra <= mostValues; ++extra) {
    longer.push_back("0");
    if (parseValueKey(form, longer, key)) return longer.size();
  }
  return 0;
}

// How many words of a key line the track's parser reads: the fewest with which it takes the key.
std::size_t keyWordsRead(KeyForm form, const TokenList& tokens) {
  TrackKey key;
  // Tries prefixes from 3 tokens, the 's' rule's count, up to one short of the line; e.g. a
  // 6-token line first parsed at 5 reads 5, leaving the sixth word extra. With no shorter prefix
  // the whole line is read.
  for (std::size_t count = 3; count < tokens.size(); ++count) {
    if (parseValueKey(form, TokenList(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(count)), key)) {
      return count;
    }
  }
  return tokens.size();
}

// The numbers of a parsed value key: the duration and the values, or for a P key the duration and
// the whole number n; an SO key has only values.
void checkKeyNumbers(const TokenList& tokens, std::size_t used, const LineReport& report) {
  // tokens[1] is the kind word; SO keys start their values at index 2, the others put the duration
  // there.
  if (tokens[1] == "SO") {
    for (std::size_t i = 2; i < used; ++i) checkNumber(tokens[i], report);
    return;
  }
  checkNumber(tokens[2], report);
  if (tokens[1] == "P") {
    checkWholeNumber(tokens[3], report);
    return;
  }
  for (std::size_t i = 3; i < used; ++i) checkNumber(tokens[i], report);
}

std::string numberText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool isKeyKindWord(const std::string& word) {
  static constexpr std::string_view kindWords[] = {"J", "I", "P", "S", "SO"};
  return std::find(std::begin(kindWords), std::end(kindWords), word) != std::end(kindWords);
}

void checkActivityKey(const TokenList& tokens, const LineReport& report) {
  float duration = 0.0f;
  bool state = false;
  if (!parseActivityKey(tokens, duration, state)) return;
  // Here tokens[1] is a duration, so a key kind word such as 'J' means a value key was written in
  // an on/off track; the message shows the duration and state it reads as.
  if (isKeyKindWord(tokens[1])) {
    report.warning("an on/off schedule's key is 's <whole seconds> <boolean word>', not a value key: '" + tokens[1] +
                   "' reads as " + numberText(duration) + " seconds and '" + tokens[2] + "' as " +
                   (state ? "true" : "false"));
    return;
  }
  // A negative duration is the stop mark of an on/off track: no mistake.
  if (!isWholeNumber(tokens[1])) {
    // A decimal gets its own message with the value read; any other non-whole word goes through
    // checkWholeNumber.
    if (isDecimalNumber(tokens[1])) {
      report.warning("an on/off schedule counts whole seconds: '" + tokens[1] + "' reads as " + numberText(duration));
    } else {
      checkWholeNumber(tokens[1], report);
    }
  }
  checkBooleanWord(tokens[2], report);
  checkExtraWords(tokens, 3, report);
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
    // A refused line is told apart: no count of added tokens helping means an unknown kind word,
    // otherwise the message gives the count needed.
    const std::size_t needed = tokensNeededForKey(form, tokens);
    if (needed == 0) {
      report.error("'" + tokens[1] + "' is no key kind: the line is ignored");
    } else {
      report.error("a '" + tokens[1] + "' key of this track needs " + tokenCount(needed) + ", the line has " +
                   std::to_string(tokens.size()) + ": the line is ignored");
    }
    return;
  }
  const std::size_t used = keyWordsRead(form, tokens);
  checkKeyNumbers(tokens, used, report);
  checkExtraWords(tokens, used, report);
  if (key.kind == KeySoundOffset) return;
  if (key.duration < 0.0f && key.kind != KeyStop) {
    report.warning("negative duration " + tokens[2] + " of a '" + tokens[1] +
                   "' key: its segment ends at once and pushes the later keys back");
  }
  // trackHasKey is the caller's flag for this track, so only the first accepted key line of each
  // track gets the J check; a refused line returns above and leaves it unset.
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
  // Keywords are tested in table order and the first matching word decides, found or refused for
  // too few tokens; the count includes the keyword.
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
  // A first token holding a tab is reported as a tab problem rather than an unknown keyword.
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
  checkActivityKey(tokens, report);
  // Activity lines mark the track keyed even when refused, unlike value lines.
  trackHasKey = true;
}

void checkExtraWords(const TokenList& tokens, std::size_t used, const LineReport& report) {
  std::string extra;
  // Collects words from used on and stops at the first starting with '#', so a trailing comment is
  // not reported.
  for (std::size_t i = used; i < tokens.size() && !tokens[i].starts_with('#'); ++i) {
    extra += (extra.empty() ? "" : " ") + tokens[i];
  }
  if (extra.empty()) return;
  report.warning("the line has more words than '" + tokens[0] + "' reads: '" + extra + "' is ignored");
}

void checkNumber(const std::string& token, const LineReport& report) {
  if (isDecimalNumber(token)) return;
  // The warning gives the value parseFloat makes of the token and hints at ',' written as a
  // decimal point.
  std::string message = "'" + token + "' is no number: it reads as " + numberText(parseFloat(token));
  if (token.find(',') != std::string::npos) message += " (the decimal point is '.')";
  report.warning(std::move(message));
}

void checkWholeNumber(const std::string& token, const LineReport& report) {
  if (isWholeNumber(token)) return;
  // A decimal is called no whole number, anything else no number, each with the value parseInt
  // makes of it.
  report.warning("'" + token + "' is no " + (isDecimalNumber(token) ? "whole " : "") + "number: it reads as " +
                 std::to_string(parseInt(token)));
}

void checkPathInSceneFolder(const std::string& path, const LineReport& report) {
  // An empty string means the path stays inside the scene folder.
  const std::string where = whereOutsideSceneFolder(path);
  if (where.empty()) return;
  report.warning("'" + path + "' leads outside the scene folder, to " + where +
                 ": the player reads it all the same, but a scene should name only files inside its folder");
}

void checkBooleanWord(const std::string& word, const LineReport& report) {
  static constexpr std::string_view falseWords[] = {"false", "FALSE", "f", "F"};
  // Words parseBool takes as true and the listed false words pass; any other word reads as false
  // and is warned about.
  if (parseBool(word)) return;
  if (std::find(std::begin(falseWords), std::end(falseWords), word) != std::end(falseWords)) return;
  report.warning("'" + word + "' is no boolean word: it reads as false");
}

}  // namespace glowmere
