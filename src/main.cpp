#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/entry.h"
#include "app/exit_codes.h"
#include "platform/os/heap.h"
#include "platform/os/stop_signals.h"

int main(int argc, char** argv) {
  glowmere::os::restartWithLargePages(argv);
  // Before any thread exists: every thread made later leaves the stop signals to the watcher.
  glowmere::os::watchStopSignals();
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
  const int exitCode = glowmere::runProgram(*line.options);
  // Ended by a stop signal: everything is cleaned up, and the process ends as the signal ends it.
  glowmere::os::endByStopSignal();
  return exitCode;
}
