#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formats/text_tokens.h"

namespace glowmere {

// Reads a text file line by line: each line (a trailing carriage return dropped) is cut into
// tokens at spaces and, unless it has none, handed to `onLine`. The last line counts whether or not
// it ends with a line break. When the file cannot be opened, is no regular file, is larger than
// os::maxTextFileBytes or has a line longer than os::maxTextLineBytes, the user is told (the
// "ERROR" box "no such file: <path>"; standard error also says why) and false is returned; nothing
// of the file is applied. A file outside the scene folder is read, and named on standard error once.
bool readTextFile(const std::string& path, const std::function<void(const TokenList&)>& onLine);
// readTextFile handing on each line's number too (from 1, blank lines counted), for readers whose
// messages name the line.
bool readNumberedTextFile(const std::string& path, const std::function<void(std::size_t, const TokenList&)>& onLine);

// Reads a text file as readTextFile does, but tells nobody when it cannot: each line with tokens
// goes to `onLine` with its number (from 1, blank lines counted). False, with the reason in `why`,
// when the file cannot be read; then no line has been handed on. For tools that report on files.
bool readTextLines(const std::string& path, const std::function<void(std::size_t, const TokenList&)>& onLine,
                   std::string& why);

// readTextLines when `tellUser` is false; otherwise as readNumberedTextFile, which tells the user
// when the file cannot be read (and names a file outside the scene folder), with the reason in `why`.
bool readTextLinesOf(const std::string& path, bool tellUser,
                     const std::function<void(std::size_t, const TokenList&)>& onLine, std::string& why);

// One keyword of a reader: the line applies when token 0 equals `word` exactly and the line has at
// least `tokensNeeded` tokens (keyword included).
template <typename Target>
struct KeywordRule {
  std::string_view word;
  std::size_t tokensNeeded;
  void (*apply)(Target& target, const TokenList& tokens);
};

// Carries out the first rule that applies to the line; a line that matches none is ignored.
// Returns whether a rule applied.
template <typename Target>
bool applyKeyword(std::span<const KeywordRule<Target>> rules, Target& target, const TokenList& tokens) {
  for (const KeywordRule<Target>& rule : rules) {
    if (tokens[0] == rule.word && tokens.size() >= rule.tokensNeeded) {
      rule.apply(target, tokens);
      return true;
    }
  }
  return false;
}

// Reads a file with a reader's keyword table. A target with a `line` member has it set to the
// number of each line before the line is applied, so that what it says can name the line.
template <typename Target>
bool readKeywordFile(const std::string& path, std::span<const KeywordRule<Target>> rules, Target& target) {
  return readNumberedTextFile(path, [&](std::size_t line, const TokenList& tokens) {
    if constexpr (requires { target.line = line; }) target.line = line;
    applyKeyword(rules, target, tokens);
  });
}

// The variable that a spec file's "s" key lines feed: the one named by the latest "var" line, the
// file kind's first variable until then. A name the file kind does not have changes nothing.
class VariableSelection {
 public:
  explicit VariableSelection(std::span<const std::string_view> names) : names_(names) {}

  void select(const std::string& name);
  std::size_t current() const { return current_; }

 private:
  std::span<const std::string_view> names_;
  std::size_t current_ = 0;
};

}  // namespace glowmere
