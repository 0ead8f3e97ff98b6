#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"

namespace glowmere {

// What a user sees when a shader file cannot be compiled: the caption and the first words of the
// box's text; for a file that is not there at all, the hint follows them.
inline constexpr const char* effectErrorCaption = "Error";
inline constexpr const char* effectErrorText = "The FX file cannot be compiled.";
inline constexpr const char* effectMissingFileHint =
    "Please run this executable from the directory that contains the FX file.";

// The whole text of the "Error" box for `entry` of `file`: effectErrorText, then (two spaces apart)
// the hint when the file is missing; then, on lines of their own, the file's name when it is
// missing, or else the file and the entry point and the first lines of what the compiler said (all
// of it is on standard error).
std::string effectErrorMessage(std::string_view file, std::string_view entry, bool missing,
                               std::string_view compilerMessages);

// Whether `source` holds `name` as a whole word (not as a part of a longer identifier).
bool namesIdentifier(std::string_view source, std::string_view name);

// Builds the device objects of one effect file step by step, the way every effect is built: each
// entry point is compiled and its shader object (and input layout, where it feeds one) made right
// away; then the constant buffers and other objects. The first failure is written to the caller's
// result and every later step is skipped, so the effect keeps exactly what was made before it.
// A compile failure also shows the "Error" message box (effectErrorMessage); other failures are
// only returned.
class EffectBuilder {
 public:
  // Builds on the draw context's device; the constant buffers upload through its context.
  EffectBuilder(const DrawContext& draw, const char* file, int32_t& result)
      : device(draw.gpu != nullptr ? draw.gpu->device : nullptr),
        context(draw.gpu != nullptr ? draw.gpu->context : nullptr),
        file(file),
        result(result) {}

  void vertexShader(const char* entry, gfx::VertexShader*& shader);
  // A vertex shader and the input layout of its vertices, made from the same compiled code.
  void vertexShader(const char* entry, gfx::VertexShader*& shader, std::span<const gfx::InputElementDesc> elements,
                    gfx::InputLayout*& layout);
  // As vertexShader with a layout and pixelShader, for entry points a file may leave out: a file
  // that does not name `entry` anywhere leaves the shader (and layout) null, and that is no
  // failure. A file that names it must compile it like any other entry point.
  void optionalVertexShader(const char* entry, gfx::VertexShader*& shader,
                            std::span<const gfx::InputElementDesc> elements, gfx::InputLayout*& layout);
  void optionalPixelShader(const char* entry, gfx::PixelShader*& shader);
  void geometryShader(const char* entry, gfx::GeometryShader*& shader);
  void pixelShader(const char* entry, gfx::PixelShader*& shader);

  template <class Contents>
  void constantBuffer(ConstantBuffer<Contents>& buffer) {
    if (ok()) record(buffer.create(device, context));
  }
  // Another creation step of the effect (a state, a texture): its result.
  void record(int32_t outcome);

  // No step has failed so far.
  bool ok() const { return !stopped; }

 private:
  gfx::ShaderCode* compile(const char* entry, const char* profile);
  // Whether the file names `entry`; the file is read once, at the first question.
  bool fileNames(const char* entry);

  gfx::Device* device;
  gfx::DeviceContext* context;
  const char* file;
  int32_t& result;
  bool stopped = false;
  bool sourceRead = false;
  std::string source;
};

}  // namespace glowmere
