/*
 * Describes glowmere-inspect's command line and checks what CLI11 cannot check alone. Raw values
 * are parsed into InspectArguments first; `parseInspectOptions` then copies the options and
 * applies --size, --time and --levels to the copy. Failures in those checks are thrown as CLI11
 * validation errors, so they are reported like any other parse error, with exit code 2.
 */
#include "inspect_options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <iostream>
#include <string>

namespace glowmere::inspect {

namespace {

// A client size as "WxH", both at least 1.
std::string readSize(const std::string& text, InspectOptions& options) {
  // The first 'x' splits the text. In "10x20x30", the height "20x30" parses only up to its 'x', so
  // the end check below rejects it.
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return "a size is written WxH, for example 1024x768";
  try {
    std::size_t widthEnd = 0;
    std::size_t heightEnd = 0;
    const unsigned long width = std::stoul(text.substr(0, cross), &widthEnd);
    const unsigned long height = std::stoul(text.substr(cross + 1), &heightEnd);
    // The digit checks reject what stoul would accept in front of a number, such as " 5x5",
    // "+5x5", or "-1x5", which would otherwise wrap to a huge value.
    if (widthEnd != cross || heightEnd != text.size() - cross - 1 || width < 1 || height < 1 || width > 16384 ||
        height > 16384 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[cross + 1]))) {
      return "a size is two whole numbers from 1 to 16384, written WxH";
    }
    options.width = static_cast<uint32_t>(width);
    options.height = static_cast<uint32_t>(height);
  } catch (const std::exception&) {
    return "a size is two whole numbers from 1 to 16384, written WxH";
  }
  return {};
}

}  // namespace

// For example, time 1 and delta 1/60 give floor(60 + 1e-6) + 1 = 61 frames, the last one at 60 ×
// delta = 1; time 0 gives one frame.
int framesUpTo(float time, float delta) {
  // A time a rounding error short of a frame's still reaches that frame.
  const double frames = std::floor(static_cast<double>(time) / static_cast<double>(delta) + 1e-6);
  return static_cast<int>(frames) + 1;
}

HelpSections inspectHelpSections() {
  HelpSections sections;
  sections.summary = "print what a Glowmere scene's update frames make of it, as JSON";
  sections.exitCodes = {
      {"0", "the report was printed"},
      {"1", "the scene could not be started, or its music decoded for --music; standard error says why"},
      {"2", "a wrong command line, or SCENE_DIR cannot be worked in"},
  };
  return sections;
}

void describeInspectCommandLine(CLI::App& app, InspectArguments& arguments) {
  InspectOptions& options = arguments.options;
  app.name("glowmere-inspect");
  app.description(
      "Starts the scene in SCENE_DIR (default: the current folder) as the player does, on a headless\n"
      "device and without playing music, computes update frames and prints the views, nodes with the\n"
      "settings that decide their look, main camera, draw lists and loudness of the last frame as JSON.");
  app.add_option("SCENE_DIR", options.sceneFolder,
                 "the scene's folder (scene/root.txt, its meshes, textures, music); the tool works in "
                 "it (default: the current folder)")
      ->check(CLI::ExistingDirectory);
  // The option is kept so that --time can exclude it.
  CLI::Option* frames = app.add_option("--frames", options.frames, "update frames to compute (default 1)")
                            ->type_name("N")
                            ->check(CLI::Range(1, 1000000));
  app.add_option("--delta", options.delta, "seconds between two frames (default 1/60)")
      ->type_name("S")
      ->check(CLI::Range(0.0f, 3600.0f));
  // Bound to a separate field because it is turned into a frame count only after delta is known.
  app.add_option("--time", arguments.time, "compute up to the frame at or before S seconds instead of --frames")
      ->type_name("S")
      ->check(CLI::Range(0.0f, 1000000.0f))
      ->excludes(frames);
  // Kept so that --music can exclude it.
  CLI::Option* levels = app.add_option("--levels", arguments.level, "every sample level, set to X before each frame")
                            ->type_name("X")
                            ->check(CLI::Range(0.0f, 1.0e6f));
  app.add_flag("--music", options.music,
               "take each frame's loudness from the decoded music file, as the capture tool does")
      ->excludes(levels);
  app.add_option("--size", arguments.size, "the client size WxH the views are made for (default 1024x768)")
      ->type_name("WxH");
  app.footer(helpFooter(inspectHelpSections()));
}

std::optional<int> parseInspectOptions(int argc, char** argv, InspectOptions& options) {
  CLI::App app;
  InspectArguments arguments;
  describeInspectCommandLine(app, arguments);
  try {
    app.parse(argc, argv);
    // The options are copied first, so the checks below write into the copy.
    options = arguments.options;
    if (!arguments.size.empty()) {
      if (const std::string why = readSize(arguments.size, options); !why.empty()) {
        throw CLI::ValidationError("--size", why);
      }
    }
    // Presence is counted because 0 is a valid time and cannot be told from the default.
    if (app.count("--time") > 0) {
      // A delta of 0 would divide by zero in `framesUpTo`.
      if (options.delta <= 0.0f) throw CLI::ValidationError("--time", "needs a --delta above 0");
      options.time = arguments.time;
      options.frames = framesUpTo(arguments.time, options.delta);
    }
    // The optional is set only when the option was given, so without it the levels are left
    // untouched.
    if (app.count("--levels") > 0) options.levels = arguments.level;
  } catch (const CLI::CallForHelp& help) {
    // app.exit prints the help and returns 0.
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "glowmere-inspect: " << error.what() << "\n" << app.help();
    return 2;
  }
  return std::nullopt;
}

}  // namespace glowmere::inspect
