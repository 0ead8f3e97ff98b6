/*
 * Reads a CLI11 app's options into OptionWords: the plain names, value names and texts that the
 * manual page and the completion need. Positionals are gathered apart and placed before the named
 * options, and each group keeps the app's order.
 */
#include "option_words.h"

#include <algorithm>

namespace glowmere::manuals {

namespace {

// The value's name: the option text the program chose, else the type name before the
// validators' notes that CLI11 appends after a colon ("S:SECONDS", "TEXT:DIR").
std::string valueName(const CLI::Option& option) {
  std::string name = option.get_option_text();
  if (name.empty()) name = option.get_type_name();
  // With no colon, find returns npos, and substr(0, npos) keeps the whole name.
  name = name.substr(0, name.find(':'));
  // Brackets are stripped only around a name longer than two characters, so "[S]" becomes "S"
  // while "[]" stays as it is.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

}  // namespace

std::string joinLines(const std::string& text) {
  std::string joined = text;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  while (!joined.empty() && joined.back() == ' ') joined.pop_back();
  return joined;
}

std::vector<OptionWords> optionWordsOf(const CLI::App& app) {
  std::vector<OptionWords> positionals;
  std::vector<OptionWords> options;
  for (const CLI::Option* option : app.get_options()) {
    OptionWords words;
    words.description = joinLines(option->get_description());
    words.defaultValue = option->get_default_str();
    if (option->nonpositional()) {
      for (const std::string& name : option->get_snames()) words.names.push_back("-" + name);
      for (const std::string& name : option->get_lnames()) words.names.push_back("--" + name);
      // A flag expects at most zero items and gets no value name.
      if (option->get_items_expected_max() > 0) words.value = valueName(*option);
      // A minimum of zero with a maximum above zero means the value may be left out, giving "--end
      // [S]".
      words.valueOptional = option->get_items_expected_min() == 0 && option->get_items_expected_max() > 0;
      options.push_back(std::move(words));
    } else {
      words.positional = true;
      words.required = option->get_required();
      words.names.push_back(option->get_name(true));
      positionals.push_back(std::move(words));
    }
  }
  positionals.insert(positionals.end(), options.begin(), options.end());
  return positionals;
}

}  // namespace glowmere::manuals
