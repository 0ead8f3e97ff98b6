#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <exception>
#include <regex>
#include <string>
#include <vector>

#include "app/exit_codes.h"

namespace glowmere {

namespace {

constexpr const char* version = "glowmere 0.1";

// "WxH" with both sides at least 1.
bool parseSize(const std::string& text, uint32_t& width, uint32_t& height) {
  static const std::regex form("([1-9][0-9]{0,4})x([1-9][0-9]{0,4})");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return false;
  width = static_cast<uint32_t>(std::stoul(match[1]));
  height = static_cast<uint32_t>(std::stoul(match[2]));
  return true;
}

// A scene time: a number of seconds, 0 or more.
const CLI::Validator sceneTime(
    [](std::string& text) -> std::string {
      try {
        std::size_t used = 0;
        const float seconds = std::stof(text, &used);
        if (used == text.size() && seconds >= 0.0f && seconds < 1.0e7f) return {};
      } catch (const std::exception&) {
      }
      return "'" + text + "' is not a time of 0 seconds or more";
    },
    "SECONDS");

// A render scale: a number from 0.25 to 1.
const CLI::Validator renderScale(
    [](std::string& text) -> std::string {
      try {
        std::size_t used = 0;
        const float factor = std::stof(text, &used);
        if (used == text.size() && factor >= 0.25f && factor <= 1.0f) return {};
      } catch (const std::exception&) {
      }
      return "'" + text + "' is not a scale from 0.25 to 1";
    },
    "F");

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Plays a Glowmere scene in sync with its music, in a resizable window, until Escape\n"
               "is pressed or the window is closed.",
               "glowmere"};
  PlayerOptions options;
  std::string size = "1024x768";
  std::vector<float> loop;
  app.add_option("SCENE_DIR", options.sceneFolder,
                 "the scene's folder (scene/root.txt, the shader files, textures, music); the program "
                 "works in it (default: the current folder)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--size", size, "the window's initial client size, WxH")->default_str("1024x768");
  app.add_flag("--fullscreen", options.fullscreen, "fill the whole screen (Escape still quits)");
  app.add_flag("--vsync", options.vsync, "present each frame in step with the display");
  auto* from = app.add_option("--from", options.from, "the scene time in seconds of the first frame shown")
                   ->check(sceneTime);
  app.add_option("--loop", loop, "play from A to B seconds, then jump back to A, music included")
      ->expected(2)
      ->type_name("A B")
      ->check(sceneTime)
      ->excludes(from);
  app.add_option("--scale", options.scale,
                 "render at F times the window's size (0.25 to 1) and scale the picture up: for machines "
                 "without a GPU")
      ->type_name("F")
      ->check(renderScale)
      ->default_str("1");
  app.add_flag("--watch", options.watch,
               "authoring: reload the scene and the shader files when they change; Space pauses, "
               "Left/Right jump 5 s, Home restarts, R reloads; messages go to standard error");
  app.set_version_flag("--version", version);
  app.footer(
      "Exit codes:\n"
      "  0  ended with Escape or by closing the window\n"
      "  1  the scene could not be started or played on; standard error says why (in a folder that is not a\n"
      "     scene's, start glowmere in one or name it as SCENE_DIR)\n"
      "  2  a wrong command line, or SCENE_DIR cannot be worked in\n"
      "  3  no display can be reached: the player needs one for its window\n"
      "SIGINT and SIGTERM end the player at any time, message boxes included: it cleans up and ends by\n"
      "that signal (a shell shows 130 or 143).\n"
      "Set GLOWMERE_DEBUGGER_OUTPUT=1 to see on standard error what the player writes for a debugger.");

  CommandLine line;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return line;
  } catch (const CLI::CallForVersion&) {
    std::cout << version << "\n";
    return line;
  } catch (const CLI::ParseError& error) {
    std::cerr << "glowmere: " << error.what() << "\n" << app.help();
    line.exitCode = exitCommandLine;
    return line;
  }
  std::string problem;
  if (!parseSize(size, options.width, options.height)) {
    problem = "--size: '" + size + "' is not a size such as 1024x768";
  } else if (loop.size() == 2) {
    if (!(loop[0] < loop[1])) {
      problem = "--loop: the end must come after the start";
    } else {
      options.from = loop[0];
      options.loopEnd = loop[1];
    }
  }
  if (!problem.empty()) {
    std::cerr << "glowmere: " << problem << "\n" << app.help();
    line.exitCode = exitCommandLine;
    return line;
  }
  line.options = options;
  return line;
}

}  // namespace glowmere
