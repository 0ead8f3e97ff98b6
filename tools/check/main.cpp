// glowmere-check: reads a scene as the player would, without a window, sound or GPU, and prints
// every problem it finds as "file:line: error|warning: message", then one line saying where the
// shader files and frame textures come from. Exits 1 when there are errors.
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check_options.h"
#include "findings_output.h"
#include "formats/program_data.h"
#include "scene/check/data_file_check.h"
#include "scene/check/scene_check.h"

namespace {

int checkSceneFolder(int argc, char** argv) {
  using namespace glowmere;
  CLI::App app;
  check::CheckOptions options;
  check::describeCheckCommandLine(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "glowmere-check: " << error.what() << "\n" << app.help();
    return 2;
  }

  std::error_code error;
  std::filesystem::current_path(options.sceneFolder, error);
  if (error) {
    std::cerr << "glowmere-check: cannot enter " << options.sceneFolder << ": " << error.message() << "\n";
    return 2;
  }
  const std::vector<Finding> findings = checkScene();
  // Where the shader files and frame textures come from: for the user's information, not a finding.
  const DataFileSources dataFiles = dataFileSources(programDataFolder());
  std::cout << (options.json ? check::findingsAsJson(findings, dataFiles)
                             : check::findingsAsText(findings) + dataFileSummary(dataFiles) + "\n");
  return hasErrors(findings) ? 1 : 0;
}

}  // namespace

// No scene ends the checker without a word: what it cannot go on with is said, with exit code 2.
int main(int argc, char** argv) {
  try {
    return checkSceneFolder(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "glowmere-check: " << error.what() << "\n";
    return 2;
  }
}
