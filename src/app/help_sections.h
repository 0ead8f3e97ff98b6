#pragma once

#include <string>
#include <vector>

namespace glowmere {

// One row of a table below a program's options: an exit code, an environment variable or a file,
// and what it means.
struct HelpRow {
  std::string name;
  std::string text;
};

// What a program's --help says below its options, in parts that its manual page puts under
// headings of their own (tools/man_pages), so that both say the same in the same words.
struct HelpSections {
  std::string summary;               // what the program does, in a few words: the manual's NAME line
  std::vector<HelpRow> exitCodes;    // "Exit codes:"
  std::vector<HelpRow> environment;  // "Environment:"
  std::vector<HelpRow> files;        // "Files:"
  std::string notes;                 // paragraphs after the tables, as they are written
};

// The text of --help below the options: each table under its heading, its rows indented and their
// texts wrapped to 100 columns, then the notes.
std::string helpFooter(const HelpSections& sections);

}  // namespace glowmere
