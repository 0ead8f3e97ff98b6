#include "app/help_sections.h"

#include <algorithm>
#include <sstream>

namespace glowmere {

namespace {

constexpr std::size_t helpWidth = 100;

// The rows under a heading: "  name  text", the text's further lines under its first.
void appendTable(std::string& out, const char* heading, const std::vector<HelpRow>& rows) {
  if (rows.empty()) return;
  std::size_t nameWidth = 0;
  for (const HelpRow& row : rows) nameWidth = std::max(nameWidth, row.name.size());
  if (!out.empty()) out += "\n";
  out += heading;
  out += "\n";
  const std::string indent(2 + nameWidth + 2, ' ');
  for (const HelpRow& row : rows) {
    std::string line = "  " + row.name + std::string(nameWidth - row.name.size() + 2, ' ');
    std::istringstream words(row.text);
    std::string word;
    bool first = true;
    while (words >> word) {
      if (!first && line.size() + 1 + word.size() > helpWidth) {
        out += line + "\n";
        line = indent;
        first = true;
      }
      line += (first ? "" : " ") + word;
      first = false;
    }
    out += line + "\n";
  }
}

}  // namespace

std::string helpFooter(const HelpSections& sections) {
  std::string out;
  appendTable(out, "Exit codes:", sections.exitCodes);
  appendTable(out, "Environment:", sections.environment);
  appendTable(out, "Files:", sections.files);
  if (!sections.notes.empty()) {
    if (!out.empty()) out += "\n";
    out += sections.notes;
  }
  // CLI11 ends the help with a line break of its own.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace glowmere
