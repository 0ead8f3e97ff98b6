#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/shader_interface.h"
#include "platform/gfx/shaders.h"

namespace glowmere::gfx {

// Register classes as glslang numbers them: each class is shifted into its own range so that
// t1, s1 and b1 stay apart; the translation shifts them back.
inline constexpr uint32_t textureRegisterBase = 0;
inline constexpr uint32_t samplerRegisterBase = 100;
inline constexpr uint32_t constantBufferRegisterBase = 200;

// Turns SPIR-V of one entry point into GLSL 4.50 with the layer's binding scheme: uniform blocks
// at stage × 14 + b, combined samplers at stage × 16 + k, varyings named by semantic. name
// ("file(entry)") prefixes every message. Returns false with the reason in messages.
bool translateToGlsl(const std::vector<uint32_t>& spirv, ShaderStage stage, const std::string& name, std::string& glsl,
                     ShaderInterface& io, std::string& messages);

// The build ids of the code that translates (glslang, this program's translation and SPIRV-Cross):
// what decides a translation besides its sources. Empty when one of them is unknown.
std::string translatorIdentity();

// "TEXCOORD" and "TEXCOORD0" are the same semantic: upper case, index 0 written out.
std::string normalizeSemantic(const std::string& semantic);

}  // namespace glowmere::gfx
