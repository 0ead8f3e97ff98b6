#include "formats/material_library_check.h"

#include <cctype>

namespace glowmere {

namespace {

// The reader ends a line at any of these (a NUL too, as the text is read as a C string).
constexpr std::string_view lineEnds("\r\n\f\0", 4);

// Beginnings of the words the reader takes for statements that it stores in the current material
// without looking whether there is one. Texture statements it compares without regard to case and
// only as far as its own names go ("bumpy" is a bump map). The anisotropy statement it knows by its
// first letter alone, in lower case: it reads the next word as a number into the material ("a 1",
// "aniso 1" and "ab" alike).
struct StatementStart {
  std::string_view start;
  bool ignoringCase;
};
constexpr StatementStart materialStatements[] = {{"map", true},  {"bump", true},  {"norm", true}, {"disp", true},
                                                 {"refl", true}, {"decal", true}, {"a", false}};

constexpr std::size_t maxShownWord = 40;  // of a word named in the reason

bool startsWithIgnoringCase(std::string_view word, std::string_view start) {
  if (word.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != start[i]) return false;
  }
  return true;
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool isMaterialStatement(std::string_view word) {
  for (const StatementStart& statement : materialStatements) {
    if (statement.ignoringCase ? startsWithIgnoringCase(word, statement.start) : startsWith(word, statement.start)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string whyMaterialLibraryRefused(std::string_view text) {
  using namespace std::string_view_literals;
  if (startsWith(text, "\xFF\xFE"sv) || startsWith(text, "\xFE\xFF"sv) || startsWith(text, "\0\0\xFE\xFF"sv)) {
    return "it is in UTF-16 or UTF-32; material libraries are read in UTF-8";
  }
  if (startsWith(text, "\xEF\xBB\xBF"sv)) text.remove_prefix(3);  // the reader drops a UTF-8 byte order mark

  int lineNumber = 1;
  bool firstLine = true;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(lineEnds, start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t wordStart = line.find_first_not_of(" \t");
    if (wordStart != std::string_view::npos) {
      const std::string_view rest = line.substr(wordStart);
      const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
      if (word == "newmtl") {
        if (!(firstLine && wordStart > 0)) return "";  // from here on there is a material
      } else if (isMaterialStatement(word)) {
        return "line " + std::to_string(lineNumber) + ": " + std::string(word.substr(0, maxShownWord)) +
               " comes before any newmtl";
      }
    }
    if (end == text.size()) break;
    if (text[end] == '\n' || (text[end] == '\r' && text.substr(end + 1, 1) != "\n")) ++lineNumber;
    firstLine = false;
    start = end + 1;
  }
  return "";
}

}  // namespace glowmere
