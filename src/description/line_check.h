#pragma once

#include <span>
#include <string>

#include "formats/text_tokens.h"
#include "description/finding.h"
#include "description/keyword_tables.h"

namespace glowmere {

// The keyword of the reader's table that applies to the line, as the reader tests them; null,
// after reporting why the reader ignores the line (an unknown keyword, too few tokens, or words
// separated by a tab, which only spaces do). A line whose first word begins with "#" is taken for
// a comment and not reported.
const KeywordShape* matchKeyword(std::span<const KeywordShape> keywords, const TokenList& tokens,
                                 const LineReport& report);

// A key line of a track of the given form, the key beginning at token 1. Reports a line the
// track's parser refuses (an unknown key kind, too few values), a negative duration that is no
// stop mark, a state word that is no boolean word, and a first key (`trackHasKey` false until the
// track's first key) that is not a J key: the track then holds that key's value for its first
// segment. Also warns of numbers the parser reads only in part (checkNumber), of words after the
// key, of an on/off schedule's duration that is no whole number of seconds, and of a value key
// (`s I 6 F`) written for an on/off schedule.
void checkKeyLine(KeyForm form, const TokenList& tokens, bool& trackHasKey, const LineReport& report);

// Words after the `used` first ones (the keyword included), which the reader does not read. Words
// from one that begins with "#" on are taken for a comment and not reported.
void checkExtraWords(const TokenList& tokens, std::size_t used, const LineReport& report);

// A token read as a number (parseFloat) or a whole number (parseInt): warns unless the reader
// takes all of it (isDecimalNumber, isWholeNumber), saying what it reads instead: "1,5" reads
// as 1, "zero" as 0, "12.9" as the whole number 12.
void checkNumber(const std::string& token, const LineReport& report);
void checkWholeNumber(const std::string& token, const LineReport& report);

// A path a line names: warns when it leads out of the scene folder (whereOutsideSceneFolder).
void checkPathInSceneFolder(const std::string& path, const LineReport& report);

// A word read as a boolean: warns unless it is a true word or one of the false words "false",
// "FALSE", "f", "F" (every other word also reads as false, but is probably meant otherwise).
void checkBooleanWord(const std::string& word, const LineReport& report);

}  // namespace glowmere
