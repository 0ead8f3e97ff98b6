#pragma once

#include <string_view>

namespace glowmere::os {

// Text for whoever watches the program run: written to standard error as it stands.
void debugOutput(std::string_view text);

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
