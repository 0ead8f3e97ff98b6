#pragma once

#include <cstdint>

#include "platform/gfx/shaders.h"

namespace glowmere {

// Compiles one entry point of a shader file (a path relative to the working directory) for the
// profile ("vs_5_0", "gs_5_0" or "ps_5_0"). On failure the compiler's messages go to the debugger
// output and the negative result is returned; on success *code holds one reference for the
// caller and the result is 0. Warnings of a successful compile are dropped unseen.
int32_t compileShader(const char* file, const char* entry, const char* profile, gfx::ShaderCode** code);

}  // namespace glowmere
