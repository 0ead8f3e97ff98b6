#pragma once

#include <string_view>

namespace glowmere::os {

// Text for whoever watches the program run: written to standard error as it stands.
void debugOutput(std::string_view text);

// Text for a debugger alone, as a debugger's output window shows it: written to standard error
// only while a debugger is attached to the process (a tracer, as /proc/self/status names it) or
// when the environment variable GLOWMERE_DEBUGGER_OUTPUT is 1; otherwise it goes nowhere, so that
// it never fills the terminal of a plain run.
void debuggerOutput(std::string_view text);

// Whether debuggerOutput writes: a debugger is attached now or GLOWMERE_DEBUGGER_OUTPUT is 1.
bool debuggerListening();

// The tracer's process id in the text of /proc/<pid>/status (its "TracerPid:" line), 0 when
// there is none.
long tracerPidOf(std::string_view statusText);

// While one lives, debugOutput writes nothing on the thread that made it: for work done ahead on a
// thread of its own, whose failures are told when the work is done again where it is needed.
class QuietDebugOutput {
 public:
  QuietDebugOutput();
  ~QuietDebugOutput();
  QuietDebugOutput(const QuietDebugOutput&) = delete;
  QuietDebugOutput& operator=(const QuietDebugOutput&) = delete;

 private:
  bool wasQuiet;
};

}  // namespace glowmere::os
