#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glowmere::gfx {

// What a compiled entry point exchanges with the pipeline, as the binding code needs it.
// Semantics are upper case with their index ("TEXCOORD0", "POSITION1").
struct VertexInput {
  std::string semantic;
  uint32_t location;
};

// One combined texture-and-sampler of the shader: read from shader-resource slot textureSlot with
// the sampler of slot samplerSlot (-1: none, for texel loads). Its position in the table is the
// texture unit within the stage's range.
struct CombinedSampler {
  uint32_t textureSlot;
  int32_t samplerSlot;
};

struct ShaderInterface {
  std::vector<VertexInput> vertexInputs;   // vertex shaders: the attributes by location
  std::vector<std::string> inputs;         // varyings read from the previous stage
  std::vector<std::string> outputs;        // varyings written for the next stage
  std::vector<CombinedSampler> samplers;
  uint32_t constantBufferMask = 0;          // b# registers used
};

// Varyings are named by semantic so that stages link by name: what the vertex shader writes (and
// the geometry shader reads) is "v_SEMANTIC", what the geometry shader writes is "g_SEMANTIC". A
// pixel shader's inputs carry the placeholder prefix until it is linked after one or the other.
inline constexpr const char* vertexOutputPrefix = "v_";
inline constexpr const char* geometryOutputPrefix = "g_";
inline constexpr const char* pixelInputPlaceholder = "GLOWMERE_PIXEL_INPUT_";

}  // namespace glowmere::gfx
