#pragma once

#include <string>

#include "app/help_sections.h"

namespace CLI {
class App;
}

namespace glowmere::newscene {

// The command line as --help shows it, with DIR bound to `folder`; the manual page is written from
// the same description.
void describeNewCommandLine(CLI::App& app, std::string& folder);
// The footer's exit codes, and the program's one-line summary.
HelpSections newHelpSections();

}  // namespace glowmere::newscene
