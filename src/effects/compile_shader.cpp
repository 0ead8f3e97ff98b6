#include "effects/compile_shader.h"

#include <string>

#include "platform/gfx/result.h"
#include "platform/gfx/shader_compiler.h"
#include "platform/os/debug_output.h"

namespace glowmere {

int32_t compileShader(const char* file, const char* entry, const char* profile, gfx::ShaderCode** code) {
  std::string messages;
  const int32_t result = gfx::compileShader(file, entry, profile, code, messages);
  if (gfx::failed(result)) {
    if (!messages.empty()) os::debugOutput(messages);
    return result;
  }
  return gfx::resultOk;
}

}  // namespace glowmere
