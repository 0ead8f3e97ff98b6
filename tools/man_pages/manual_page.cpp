/*
 * Turns a CLI11 app and its HelpSections into the roff text of a section-1 manual page.
 * optionWordsOf flattens the app's options into OptionWords, which optionHead and synopsisWord
 * render. Every piece of user text passes through roffText, so hyphens, backslashes and leading
 * dots print as written. manualPage writes the sections in a fixed order: header, NAME, SYNOPSIS,
 * DESCRIPTION and OPTIONS, then exit status, environment, files and notes when they have content.
 */
#include "manual_page.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "option_words.h"

namespace glowmere::manuals {

namespace {

// The text is escaped before it is wrapped, so the \fB, \fI and \fR font switches themselves stay
// unescaped; \fR returns to the roman font.
std::string bold(const std::string& text) { return "\\fB" + roffText(text) + "\\fR"; }
std::string italic(const std::string& text) { return "\\fI" + roffText(text) + "\\fR"; }

// "--size WxH", "-y, --force", "--end [S]" as the head of the option's paragraph.
std::string optionHead(const OptionWords& option) {
  // A positional shows only its one name, in italics, and never a value.
  if (option.positional) return italic(option.names.front());
  std::string head;
  // Names are joined with ", " in the order optionWordsOf gives them, short before long: "-y,
  // --force".
  for (const std::string& name : option.names) head += (head.empty() ? "" : ", ") + bold(name);
  if (!option.value.empty()) {
    head += option.valueOptional ? " [" + italic(option.value) + "]" : " " + italic(option.value);
  }
  return head;
}

// The option as SYNOPSIS shows it: in brackets, by its long name; a required positional bare.
std::string synopsisWord(const OptionWords& option) {
  if (option.positional) {
    return option.required ? italic(option.names.front()) : "[" + italic(option.names.front()) + "]";
  }
  // The last name is the long one whenever the option has one, because optionWordsOf appends long
  // names after short ones.
  std::string word = bold(option.names.back());
  if (!option.value.empty()) {
    word += option.valueOptional ? " [" + italic(option.value) + "]" : " " + italic(option.value);
  }
  return "[" + word + "]";
}

void appendRows(std::ostringstream& page, const char* heading, const std::vector<HelpRow>& rows) {
  // An empty row list writes no heading at all.
  if (rows.empty()) return;
  page << ".SH " << heading << "\n";
  for (const HelpRow& row : rows) page << ".TP\n" << bold(row.name) << "\n" << roffText(row.text) << "\n";
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string roffText(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    // A '.' or '\'' at a line's start would be read as a roff request; the zero-width "\&" keeps
    // it as text. lineStart is true at the beginning and after each newline.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

std::string manualPage(const CLI::App& app, const HelpSections& sections, const std::string& source) {
  const std::string name = app.get_name();
  const std::vector<OptionWords> options = optionWordsOf(app);
  std::ostringstream page;
  page << ".\\\" Written by tools/man_pages from the program's own option table.\n";
  // The .TH fields are title, section, date (left empty), footer and header.
  page << ".TH " << roffText(upper(name)) << " 1 \"\" \"" << roffText(source) << "\" \"User Commands\"\n";
  page << ".SH NAME\n" << roffText(name) << " \\- " << roffText(sections.summary) << "\n";
  page << ".SH SYNOPSIS\n.B " << roffText(name) << "\n";
  for (const OptionWords& option : options) {
    // --help is left out of SYNOPSIS but still listed under OPTIONS. Named options come before
    // positionals here, although optionWordsOf puts positionals first.
    if (!option.positional && option.names.back() != "--help") page << synopsisWord(option) << "\n";
  }
  for (const OptionWords& option : options) {
    if (option.positional) page << synopsisWord(option) << "\n";
  }
  page << ".SH DESCRIPTION\n" << roffText(joinLines(app.get_description())) << "\n";
  page << ".SH OPTIONS\n";
  for (const OptionWords& option : options) {
    std::string text = option.description;
    // A default is added only when the description doesn't already mention one. For example,
    // "frames per second" with default "60" becomes "frames per second (default 60)".
    if (!option.defaultValue.empty() && text.find("default") == std::string::npos) {
      text += " (default " + option.defaultValue + ")";
    }
    page << ".TP\n" << optionHead(option) << "\n" << roffText(text) << "\n";
  }
  appendRows(page, "EXIT STATUS", sections.exitCodes);
  appendRows(page, "ENVIRONMENT", sections.environment);
  appendRows(page, "FILES", sections.files);
  if (!sections.notes.empty()) page << ".SH NOTES\n" << roffText(joinLines(sections.notes)) << "\n";
  return page.str();
}

}  // namespace glowmere::manuals
