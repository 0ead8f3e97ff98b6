#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/shaders.h"

namespace glowmere::gfx {

// Compiles the entry point of an HLSL shader-model-5 file for the profile ("vs_5_0", "gs_5_0" or
// "ps_5_0"). On success *code holds one reference for the caller. On failure the result is
// negative, *code is null and messages holds the compiler's text (file, line and reason).
// Constant buffers may hold only float4 and row_major float4x4 members and arrays of them;
// anything else is rejected with a message that names the member.
int32_t compileShader(const char* path, const char* entryPoint, const char* profile, ShaderCode** code,
                      std::string& messages);

// The same for source text in memory; name stands for the file in messages and #include lookups
// are relative to the working directory.
int32_t compileShaderSource(const std::string& source, const char* name, const char* entryPoint,
                            const char* profile, ShaderCode** code, std::string& messages);

}  // namespace glowmere::gfx
