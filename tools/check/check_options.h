#pragma once

#include <string>

#include "app/help_sections.h"

namespace CLI {
class App;
}

namespace glowmere::check {

// What the command line asks for.
struct CheckOptions {
  std::string sceneFolder = ".";  // the scene's folder, worked in
  bool json = false;              // the findings as JSON
};

// The command line as --help shows it: name, description, options (bound to `options`) and
// footer. The manual page is written from the same description.
void describeCheckCommandLine(CLI::App& app, CheckOptions& options);
// The footer's exit codes, and the program's one-line summary.
HelpSections checkHelpSections();

}  // namespace glowmere::check
