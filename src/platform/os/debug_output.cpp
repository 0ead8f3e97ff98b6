/*
 * Writes text to standard error, either always or only while a debugger is listening. The quiet
 * flag is per thread, so a QuietDebugOutput silences only its own thread and restores the earlier
 * state when it ends, which lets them nest.
 */
#include "platform/os/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace glowmere::os {

namespace {

thread_local bool quiet = false;

bool askedByEnvironment() {
  const char* value = std::getenv("GLOWMERE_DEBUGGER_OUTPUT");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// A debugger may be attached and detached at any time, so this is asked each time; the device's
// few lines at start-up are all that use it.
bool debuggerAttached() {
  std::ifstream status("/proc/self/status");
  if (!status) return false;
  std::ostringstream text;
  text << status.rdbuf();
  // The whole status file is read into one string for tracerPidOf.
  return tracerPidOf(text.str()) != 0;
}

}  // namespace

void debugOutput(std::string_view text) {
  if (quiet) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool debuggerListening() { return askedByEnvironment() || debuggerAttached(); }

void debuggerOutput(std::string_view text) {
  if (quiet || !debuggerListening()) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

long tracerPidOf(std::string_view statusText) {
  constexpr std::string_view key = "TracerPid:";
  for (std::size_t start = 0; start < statusText.size();) {
    std::size_t end = statusText.find('\n', start);
    if (end == std::string_view::npos) end = statusText.size();
    const std::string_view line = statusText.substr(start, end - start);
    // The key must start the line; strtol then skips the tab after the colon, so
    // "TracerPid:\t1234" gives 1234.
    if (line.substr(0, key.size()) == key) {
      return std::strtol(std::string(line.substr(key.size())).c_str(), nullptr, 10);
    }
    // After the last line, end + 1 passes the end of the text and ends the loop.
    start = end + 1;
  }
  return 0;
}

QuietDebugOutput::QuietDebugOutput() : wasQuiet(quiet) { quiet = true; }

QuietDebugOutput::~QuietDebugOutput() { quiet = wasQuiet; }

}  // namespace glowmere::os
