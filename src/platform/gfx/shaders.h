#pragma once

#include <cstdint>

#include "platform/gfx/format.h"
#include "platform/gfx/object.h"

namespace glowmere::gfx {

// The programmable stages. Their order is also their index in the per-stage binding ranges.
enum class ShaderStage : uint32_t { Vertex = 0, Geometry = 1, Pixel = 2 };
inline constexpr uint32_t shaderStageCount = 3;

// Compiled code of one entry point (see compileShader), from which shader objects and input
// layouts are created.
class ShaderCode : public Object {
 public:
  ShaderStage stage() const { return codeStage; }

 protected:
  explicit ShaderCode(ShaderStage stage) : codeStage(stage) {}

 private:
  ShaderStage codeStage;
};

class VertexShader : public Object {
 protected:
  VertexShader() = default;
};

class GeometryShader : public Object {
 protected:
  GeometryShader() = default;
};

class PixelShader : public Object {
 public:
  // Whether the shader's code reads shader-resource slot t`slot` (declared but unread: false).
  virtual bool readsTextureSlot(uint32_t slot) const = 0;

 protected:
  PixelShader() = default;
};

enum class InputClassification { PerVertexData, PerInstanceData };

inline constexpr uint32_t appendAlignedElement = 0xFFFFFFFFu;  // right after the previous element

// One vertex attribute: read from the buffer in inputSlot at alignedByteOffset in the given format
// and fed to the vertex-shader input with the semantic name and index.
struct InputElementDesc {
  const char* semanticName = "";
  uint32_t semanticIndex = 0;
  Format format = Format::UNKNOWN;
  uint32_t inputSlot = 0;
  uint32_t alignedByteOffset = appendAlignedElement;
  InputClassification inputSlotClass = InputClassification::PerVertexData;
  uint32_t instanceDataStepRate = 0;
};

class InputLayout : public Object {
 protected:
  InputLayout() = default;
};

}  // namespace glowmere::gfx
