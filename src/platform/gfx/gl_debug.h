#pragma once

#include <cstdint>

namespace glowmere::gfx {

// The graphics layer's debug mode. When it is on, every device is made on a debug context whose
// driver reports each GL error through the debug output: the message, which names the GL call and
// what was wrong with it, goes to the debugger output as "GL error: <message>" and is counted.
//
// The mode comes from the environment variable GLOWMERE_GL_DEBUG when it is first asked for:
//   unset, empty or "0"  off
//   "report"             errors are reported and counted; the program goes on
//   any other value      ("abort", "1") errors are reported, then the process aborts inside the
//                        failing call, so that a test fails at once and a debugger stops there
// The tests run with "abort"; the player and the tools take it from the environment like any
// other program.
enum class GlDebugMode { off, report, abort };

GlDebugMode glDebugMode();
// The mode a value of GLOWMERE_GL_DEBUG (null when unset) stands for.
GlDebugMode parseGlDebugMode(const char* value);
// Replaces the mode for the rest of the process (for tests). A device made while the mode was off
// has no debug output, whatever the mode later is.
void setGlDebugMode(GlDebugMode mode);

// GL errors reported since the process started.
uint64_t glErrorCount();

}  // namespace glowmere::gfx
