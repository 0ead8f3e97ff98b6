#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/help_sections.h"
#include "app/player_options.h"

namespace CLI {
class App;
}

namespace glowmere {

// The outcome of reading the player's command line: the options to run with, or the exit code of
// a line that asked for help or the version (0, after printing it) or was wrong (2, after a
// one-line reason and the usage on standard error).
struct CommandLine {
  std::optional<PlayerOptions> options;
  int exitCode = 0;
};

CommandLine readCommandLine(int argc, const char* const* argv);

// What the player's options are read into before they are checked and turned into PlayerOptions.
struct PlayerArguments {
  PlayerOptions options;
  std::string size = "1024x768";
  std::vector<float> loop;
  std::string end;  // --end's time; empty for a plain --end (the music's end)
};

// The player's command line as --help shows it: its name, description, options (bound to
// `arguments`) and footer. The manual page is written from the same description.
void describePlayerCommandLine(CLI::App& app, PlayerArguments& arguments);
// The footer's exit codes, environment and notes, and the player's one-line summary.
HelpSections playerHelpSections();

}  // namespace glowmere
