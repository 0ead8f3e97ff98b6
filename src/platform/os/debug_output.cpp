#include "platform/os/debug_output.h"

#include <cstdio>

namespace glowmere::os {

namespace {

thread_local bool quiet = false;

}  // namespace

void debugOutput(std::string_view text) {
  if (quiet) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

QuietDebugOutput::QuietDebugOutput() : wasQuiet(quiet) { quiet = true; }

QuietDebugOutput::~QuietDebugOutput() { quiet = wasQuiet; }

}  // namespace glowmere::os
