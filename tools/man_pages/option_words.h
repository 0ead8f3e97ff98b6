#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace glowmere::manuals {

// What a page or a completion needs to know of one option of a CLI11 app.
struct OptionWords {
  std::vector<std::string> names;  // "-y", "--force"; a positional's one name, "SCENE_DIR"
  std::string value;               // the value's name as --help shows it ("S", "WxH"); empty for a flag
  bool positional = false;
  bool required = false;           // a positional that must be given ("DIR" of glowmere-new)
  bool valueOptional = false;      // "--end [S]": the value may be left out
  std::string description;         // the --help text, its line breaks made spaces
  std::string defaultValue;        // the default --help shows, if any
};

// The app's options in the order --help lists them, positionals first; --help itself included.
std::vector<OptionWords> optionWordsOf(const CLI::App& app);

// The help text's line breaks made spaces.
std::string joinLines(const std::string& text);

}  // namespace glowmere::manuals
