#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/shaders.h"

namespace glowmere {

// Compiles one entry point of a shader file (a path relative to the working directory, the scene
// folder; the program's copy when the scene folder has none, formats/program_data.h) for the
// profile ("vs_5_0", "gs_5_0" or "ps_5_0"). On failure the compiler's messages go to standard
// error after a line naming the file and the entry point and, with `messages`, to the caller too,
// and the negative result is returned; on success
// *code holds one reference for the caller and the result is 0. Warnings of a successful compile
// are dropped unseen. The messages are the compiler's debugger output, but the person who must mend
// the file needs them on every run (in a terminal, in the authoring mode, under the tools), not
// only under a debugger: they take the user's way out.
int32_t compileShader(const char* file, const char* entry, const char* profile, gfx::ShaderCode** code,
                      std::string* messages = nullptr);

}  // namespace glowmere
