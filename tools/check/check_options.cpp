/*
 * Describes glowmere-check's command line for CLI11 and builds the help footer from the summary
 * and exit codes. The options are bound directly to CheckOptions fields, so parsing fills the
 * struct in place.
 */
#include "check_options.h"

#include <CLI/CLI.hpp>

namespace glowmere::check {

HelpSections checkHelpSections() {
  HelpSections sections;
  sections.summary = "check a Glowmere scene's files as the player reads them";
  sections.exitCodes = {
      {"0", "no errors (warnings alone do not fail)"},
      {"1", "the scene has errors"},
      {"2", "a wrong command line, or SCENE_DIR cannot be worked in"},
  };
  return sections;
}

void describeCheckCommandLine(CLI::App& app, CheckOptions& options) {
  app.name("glowmere-check");
  app.description(
      "Reads a scene as the player would (no window, sound or GPU) and prints every problem as\n"
      "file:line: error|warning: message. Paths are relative to the scene's folder, as the player\n"
      "takes them. Exits 1 when there are errors, 0 otherwise.");
  // A missing folder is rejected while parsing and reported as a command-line error with exit code
  // 2. Without the argument, the field keeps its default ".".
  app.add_option("SCENE_DIR", options.sceneFolder, "the scene's folder (the player's working directory; default .)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--json", options.json, "print the findings as JSON, for tools");
  app.footer(helpFooter(checkHelpSections()));
}

}  // namespace glowmere::check
