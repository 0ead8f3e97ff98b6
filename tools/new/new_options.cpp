/*
 * Describes glowmere-new's command line: its name, its description, the required DIR positional,
 * --version, and a footer built from the same HelpSections the manual page reads. This way --help
 * and the page say the same things.
 */
#include "new_options.h"

#include <CLI/CLI.hpp>

namespace glowmere::newscene {

HelpSections newHelpSections() {
  HelpSections sections;
  sections.summary = "write a new Glowmere scene that plays at once";
  sections.exitCodes = {
      {"0", "the scene is written"},
      {"1", "a file could not be written"},
      {"2", "a wrong command line, or DIR exists and is no empty folder"},
  };
  return sections;
}

void describeNewCommandLine(CLI::App& app, std::string& folder) {
  app.name("glowmere-new");
  app.description(
      "Writes a new scene into DIR that plays at once and passes glowmere-check: scene/root.txt with\n"
      "an eye whose camera moves, a ground, a shape and a spot light, their spec files, the sound\n"
      "colour (general/soundcolor.txt), the meshes and 8 seconds of music (sound/music.wav). Each\n"
      "text file begins with a comment line saying what it is. DIR is made when missing; a DIR that\n"
      "is not empty is refused. Play it with: glowmere DIR");
  // required() makes parse throw a ParseError when DIR is missing, which main turns into exit code
  // 2, as the listed exit codes say.
  app.add_option("DIR", folder, "the new scene's folder")->required();
  app.set_version_flag("--version", "glowmere-new " GLOWMERE_VERSION);
  app.footer(helpFooter(newHelpSections()));
}

}  // namespace glowmere::newscene
