#include "effects/compile_shader.h"

#include <string>
#include <utility>

#include "formats/program_data.h"
#include "platform/gfx/result.h"
#include "platform/gfx/shader_compiler.h"
#include "platform/os/debug_output.h"

namespace glowmere {

int32_t compileShader(const char* file, const char* entry, const char* profile, gfx::ShaderCode** code,
                      std::string* messages) {
  std::string said;
  // The scene folder's copy of the file when it has one, else the program's.
  const std::string path = dataFilePath(file);
  const int32_t result = gfx::compileShader(path.c_str(), entry, profile, code, said);
  if (gfx::failed(result)) {
    // The compiler does not always say which file and entry point it means.
    os::debugOutput(path + ", entry point " + entry + " (" + profile + "), cannot be compiled:\n" + said);
    if (messages != nullptr) *messages = std::move(said);
    return result;
  }
  return gfx::resultOk;
}

}  // namespace glowmere
