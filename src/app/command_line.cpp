/*
 * Reads the player's command line with CLI11 into PlayerArguments, then checks what CLI11 cannot
 * and fills PlayerOptions. readCommandLine describes the options, moves a folder written after a
 * plain --end to before it, and hands the rest to CLI11. Help, version and parse errors end it
 * early with an exit code. After parsing it reads --size, copies a valid --loop into the start
 * time and loop end, and reads --end as a time after --from or as ending with the music. The first
 * problem found is printed with the usage and gives exitCommandLine.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <exception>
#include <regex>
#include <string>
#include <vector>

#include "app/exit_codes.h"

namespace glowmere {

namespace {

// Printed as is both by CLI11's version flag and by the CallForVersion handler in readCommandLine.
constexpr const char* version = "glowmere 0.1";

// "WxH" with both sides at least 1.
bool parseSize(const std::string& text, uint32_t& width, uint32_t& height) {
  // regex_match must cover the whole text, and each side has one to five digits with no leading
  // zero, so stoul cannot overflow and sides run from 1 to 99999: "1024x768" gives 1024 and 768,
  // while "0x768", "1024x0768" and "1024x768 " fail.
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
      // stof throws on text that does not start with a number or is out of range, and both are
      // caught. The used count rejects trailing text, so "5s" fails where "5" passes. A NaN fails
      // the comparisons and "inf" fails the upper bound.
      try {
        std::size_t used = 0;
        const float seconds = std::stof(text, &used);
        if (used == text.size() && seconds >= 0.0f && seconds < 1.0e7f) return {};
      } catch (const std::exception&) {
      }
      return "'" + text + "' is not a time of 0 seconds or more";
    },
    "");

// A render scale: a number from 0.25 to 1.
const CLI::Validator renderScale(
    [](std::string& text) -> std::string {
      // Same scheme as sceneTime: "0.5" and "1" pass, while "0.2", "1.5" and "1x" fail.
      try {
        std::size_t used = 0;
        const float factor = std::stof(text, &used);
        if (used == text.size() && factor >= 0.25f && factor <= 1.0f) return {};
      } catch (const std::exception&) {
      }
      return "'" + text + "' is not a scale from 0.25 to 1";
    },
    "");

// A scene time as sceneTime takes it.
bool readSeconds(const std::string& text, float& seconds) {
  // Unlike sceneTime, this accepts trailing text. readCommandLine calls it only after sceneTime
  // has accepted the same text, because the || stops at a rejection.
  try {
    seconds = std::stof(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Whether the text reads wholly as a number.
bool isNumber(const std::string& text) {
  // Empty text is ruled out first: strtod would leave the end at the start, which for "" is also
  // the text's end. "12.5" and "1e3" count as numbers; "scene" and "12a" do not.
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// --end takes a time or nothing. CLI11 would take the scene folder after a plain --end as its
// time, so such an argument is put before --end, where it is the folder it was meant to be.
std::vector<std::string> placeEndTime(int argc, const char* const* argv) {
  // Starts at 1 to skip the program's name and stops while a next argument exists. After a swap,
  // ++i steps over the --end now at i + 1, so it is not looked at again. "--end myscene" becomes
  // "myscene --end". A numeric next such as "30" stays as the time, and so does a folder whose
  // name reads as a number. A next starting with '-' is left as an option.
  std::vector<std::string> arguments(argv, argv + argc);
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    const std::string& next = arguments[i + 1];
    if (arguments[i] == "--end" && !next.empty() && next[0] != '-' && !isNumber(next)) {
      std::swap(arguments[i], arguments[i + 1]);
      ++i;
    }
  }
  return arguments;
}

}  // namespace

// The exit codes listed here carry the same values as exit_codes.h; helpFooter turns these
// sections into the text under the options.
HelpSections playerHelpSections() {
  HelpSections sections;
  sections.summary = "play a Glowmere scene in sync with its music";
  sections.exitCodes = {
      {"0", "ended with Escape, by closing the window, or at the end --end sets"},
      {"1", "the scene could not be started or played on; standard error says why (in a folder that is not a "
            "scene's, start glowmere in one or name it as SCENE_DIR)"},
      {"2", "a wrong command line, or SCENE_DIR cannot be worked in; also a plain --end for a scene whose music "
            "cannot be decoded, or an end that does not come after --from"},
      {"3", "no display can be reached: the player needs one for its window"},
  };
  sections.environment = {
      {"GLOWMERE_DEBUGGER_OUTPUT", "set to 1 to see on standard error what the player writes for a debugger"},
      {"XDG_CACHE_HOME", "the cache folder of the translated shaders, when set (else ~/.cache)"},
  };
  sections.files = {
      {"~/.cache/glowmere/shaders/", "the translated shaders, kept between runs; may be removed at any time"},
  };
  sections.notes =
      "SIGINT and SIGTERM end the player at any time, message boxes included: it cleans up and ends by\n"
      "that signal (a shell shows 130 or 143).\n";
  return sections;
}

// Every option writes straight into a field of `arguments` while CLI11 parses. --size's
// default_str only shows the default in the help, and the value itself comes from PlayerArguments'
// initializer.
void describePlayerCommandLine(CLI::App& app, PlayerArguments& arguments) {
  PlayerOptions& options = arguments.options;
  app.name("glowmere");
  app.description(
      "Plays a Glowmere scene in sync with its music, in a resizable window, until Escape\n"
      "is pressed, the window is closed or the show reaches the end --end sets.");
  app.add_option("SCENE_DIR", options.sceneFolder,
                 "the scene's folder (scene/root.txt, its meshes, textures, music); the program "
                 "works in it (default: the current folder)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--size", arguments.size, "the window's initial client size, WxH")
      ->type_name("WxH")
      ->default_str("1024x768");
  app.add_flag("--fullscreen", options.fullscreen, "fill the whole screen (Escape still quits)");
  app.add_flag("--vsync", options.vsync, "present each frame in step with the display");
  auto* from = app.add_option("--from", options.from, "the scene time in seconds of the first frame shown")
                   ->type_name("S")
                   ->check(sceneTime);
  // Each of the two values goes through sceneTime. Since the loop's start becomes the start time,
  // --from is excluded with it.
  auto* loop = app.add_option("--loop", arguments.loop, "play from A to B seconds, then jump back to A, music included")
                   ->expected(2)
                   ->type_name("A B")
                   ->check(sceneTime)
                   ->excludes(from);
  // expected(0, 1) lets --end stand bare. It then leaves `end` empty, and only app.count tells
  // that it was given.
  app.add_option("--end", arguments.end,
                 "a show: end by itself at scene time S, or without S once the music has played out, "
                 "as Escape ends it (exit code 0); a plain --end refuses a scene whose music cannot be "
                 "decoded. Not with --loop, which never ends; with --from, S must come after it; with "
                 "--watch, a pause holds the end off")
      ->expected(0, 1)
      ->type_name("[S]")
      ->excludes(loop);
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
  app.footer(helpFooter(playerHelpSections()));
}

CommandLine readCommandLine(int argc, const char* const* argv) {
  CLI::App app;
  PlayerArguments arguments;
  describePlayerCommandLine(app, arguments);
  PlayerOptions& options = arguments.options;

  CommandLine line;
  try {
    std::vector<std::string> placed = placeEndTime(argc, argv);
    // CLI11 reads the arguments from the back, without the program's name.
    placed.erase(placed.begin());
    std::reverse(placed.begin(), placed.end());
    app.parse(placed);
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
  float seconds = 0.0f;
  // Runs on the default "1024x768" too when --size is absent. Only one problem is reported,
  // checked in this order.
  if (!parseSize(arguments.size, options.width, options.height)) {
    problem = "--size: '" + arguments.size + "' is not a size such as 1024x768";
  } else if (arguments.loop.size() == 2) {
    // Equal ends fail as well: "--loop 10 10" is refused.
    if (!(arguments.loop[0] < arguments.loop[1])) {
      problem = "--loop: the end must come after the start";
    } else {
      options.from = arguments.loop[0];
      options.loopEnd = arguments.loop[1];
    }
  } else if (app.count("--end") > 0) {
    if (arguments.end.empty()) {
      options.endWithMusic = true;
    } else if (std::string text = arguments.end; !sceneTime(text).empty() || !readSeconds(text, seconds)) {
      problem = "--end: '" + arguments.end + "' is not a time of 0 seconds or more";
    } else if (!(seconds > options.from)) {
      problem = "--end: the end must come after --from";
    } else {
      options.end = seconds;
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
