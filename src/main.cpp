#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/entry.h"
#include "app/exit_codes.h"
#include "platform/os/heap.h"

int main(int argc, char** argv) {
  glowmere::os::restartWithLargePages(argv);
  const glowmere::CommandLine line = glowmere::readCommandLine(argc, argv);
  if (!line.options) return line.exitCode;
  if (!line.options->sceneFolder.empty()) {
    std::error_code error;
    std::filesystem::current_path(line.options->sceneFolder, error);
    if (error) {
      std::cerr << "glowmere: cannot work in " << line.options->sceneFolder << ": " << error.message() << "\n";
      return glowmere::exitCommandLine;
    }
  }
  return glowmere::runProgram(*line.options);
}
