/*
 * Holds the process-wide GL debug mode and the driver callback that reports GL errors. The mode
 * sits in a lazily made atomic, read from the environment on first use and replaceable later.
 * installGlDebugOutput must run with the new context current, and it routes only error messages
 * into onDebugMessage. onDebugMessage counts them, prints them and, in abort mode, aborts.
 */
#include "platform/gfx/gl_debug.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/gfx/gl_debug_output.h"
#include "platform/os/debug_output.h"

namespace glowmere::gfx {

namespace {

// A function-local static, so the environment is read on the first query rather than during static
// initialisation.
std::atomic<GlDebugMode>& currentMode() {
  static std::atomic<GlDebugMode> mode{parseGlDebugMode(std::getenv("GLOWMERE_GL_DEBUG"))};
  return mode;
}

std::atomic<uint64_t> errorCount{0};

void GLAPIENTRY onDebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message,
                               const void*) {
  // Control filtering already passes only errors; this check also keeps other message types out.
  if (type != GL_DEBUG_TYPE_ERROR) return;
  errorCount.fetch_add(1, std::memory_order_relaxed);
  // A negative length means the message is NUL-terminated.
  const std::string_view text = length >= 0 ? std::string_view(message, static_cast<std::size_t>(length))
                                            : std::string_view(message);
  os::debugOutput("GL error: " + std::string(text) + "\n");
  if (currentMode().load() == GlDebugMode::abort) std::abort();
}

}  // namespace

GlDebugMode parseGlDebugMode(const char* value) {
  // Only "report" and the off values are recognised; "1", "abort" or "yes" all give abort.
  if (value == nullptr || *value == '\0' || std::strcmp(value, "0") == 0) return GlDebugMode::off;
  if (std::strcmp(value, "report") == 0) return GlDebugMode::report;
  return GlDebugMode::abort;
}

GlDebugMode glDebugMode() { return currentMode().load(); }

void setGlDebugMode(GlDebugMode mode) { currentMode().store(mode); }

uint64_t glErrorCount() { return errorCount.load(std::memory_order_relaxed); }

bool wantsDebugContext() { return glDebugMode() != GlDebugMode::off; }

void installGlDebugOutput() {
  if (!wantsDebugContext()) return;
  glEnable(GL_DEBUG_OUTPUT);
  // Synchronous output makes the callback run inside the failing GL call, so an abort stops the
  // stack there.
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  // Only errors: the driver's notes on performance and the like are not faults.
  glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
  // Order matters: everything is muted first, then errors alone are turned back on.
  glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
  glDebugMessageCallback(&onDebugMessage, nullptr);
}

}  // namespace glowmere::gfx
