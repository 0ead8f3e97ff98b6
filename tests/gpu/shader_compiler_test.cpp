// The HLSL compiler: failures come back as results and text, the constant-buffer rule, files.
#include <filesystem>
#include <fstream>

#include "gpu_test_support.h"
#include "platform/gfx/result.h"

namespace glowmere::gpu_test {
namespace {

// Compiles the source under the file name effect.fx and checks the contract every caller relies
// on: a non-negative result must come with code, which is released at once because only the result
// and messages are kept, and a negative one must leave the output pointer null.
int32_t compileText(const std::string& source, const char* entry, const char* profile, std::string& messages) {
  gfx::ShaderCode* code = nullptr;
  const int32_t result = gfx::compileShaderSource(source, "effect.fx", entry, profile, &code, messages);
  if (result >= 0) {
    EXPECT_NE(code, nullptr);
    code->release();
  } else {
    EXPECT_EQ(code, nullptr);
  }
  return result;
}

TEST(ShaderCompiler, ACompileErrorReturnsAFailureAndTheCompilersMessage) {
  std::string messages;
  // The undefined identifier is on the source's second line, so the compiler text must carry the
  // location effect.fx:2 as well as the identifier's name.
  const int32_t result = compileText("float4 PS() : SV_Target {\n  return undefinedThing;\n}\n", "PS", "ps_5_0", messages);
  EXPECT_LT(result, 0);
  EXPECT_NE(messages.find("effect.fx:2"), std::string::npos) << messages;
  EXPECT_NE(messages.find("undefinedThing"), std::string::npos) << messages;
}

TEST(ShaderCompiler, AMissingEntryPointOrAnUnknownProfileFails) {
  std::string messages;
  EXPECT_LT(compileText("float4 PS() : SV_Target { return 1; }", "Missing", "ps_5_0", messages), 0);
  EXPECT_FALSE(messages.empty());
  // The entry point PS exists in this source, so this failure rests on the profile alone, and
  // cs_5_0 appears only in the profile argument, so finding it in the messages shows that the text
  // comes from this second call.
  EXPECT_LT(compileText("float4 PS() : SV_Target { return 1; }", "PS", "cs_5_0", messages), 0);
  EXPECT_NE(messages.find("cs_5_0"), std::string::npos) << messages;
}

// The rule under test is that a constant-buffer member is accepted only as float4 or row_major
// float4x4, alone or as an array. Narrower or integer vectors, default or explicit column_major
// matrices, other row_major shapes and arrays of scalars all fail.
TEST(ShaderCompiler, ConstantBuffersHoldOnlyFloat4AndRowMajorMatrices) {
  struct Case {
    const char* member;
    bool accepted;
  };
  const Case cases[] = {
      {"float4 value", true},
      {"row_major float4x4 value", true},
      {"float4 value[3]", true},
      {"row_major float4x4 value[2]", true},
      {"float3 value", false},
      {"float value", false},
      {"float2 value", false},
      {"int4 value", false},
      {"float4x4 value", false},  // column-major by default
      {"column_major float4x4 value", false},
      {"row_major float3x4 value", false},
      {"float value[4]", false},
  };
  for (const Case& c : cases) {
    // Each case declares the allowed float4 first ahead of the tested member in Parameters at b1.
    // VS reads only first, so a rejection shows that the rule covers every declared member, not
    // just those read.
    const std::string source = std::string("cbuffer Parameters : register(b1) { float4 first; ") + c.member +
                               "; };\nfloat4 VS() : SV_Position { return first + (float4)0; }\n";
    std::string messages;
    const int32_t result = compileText(source, "VS", "vs_5_0", messages);
    if (c.accepted) {
      EXPECT_GE(result, 0) << c.member << ": " << messages;
      continue;
    }
    EXPECT_LT(result, 0) << c.member;
    // A rejected member must be named in quotes together with its buffer and with the file and
    // entry as effect.fx(VS), while the allowed member first must stay unnamed.
    EXPECT_NE(messages.find("'value'"), std::string::npos) << c.member << ": " << messages;
    EXPECT_NE(messages.find("'Parameters'"), std::string::npos) << messages;
    EXPECT_NE(messages.find("effect.fx(VS)"), std::string::npos) << "names file and entry: " << messages;
    EXPECT_EQ(messages.find("'first'"), std::string::npos) << "the allowed member is not named: " << messages;
  }
}

TEST(ShaderCompiler, FilesAndTheirIncludes) {
  // The folder name carries the test run's random seed. main.fx includes common.fxh by a quoted
  // name from the same folder, so the compile below succeeds only if the include resolves there.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("glowmere_compiler_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "common.fxh") << "float4 commonValue() { return float4(1, 2, 3, 4); }\n";
  std::ofstream(folder / "main.fx") << "#include \"common.fxh\"\nfloat4 PS() : SV_Target { return commonValue(); }\n";

  gfx::ShaderCode* code = nullptr;
  std::string messages;
  EXPECT_GE(gfx::compileShader((folder / "main.fx").c_str(), "PS", "ps_5_0", &code, messages), 0) << messages;
  ASSERT_NE(code, nullptr);
  // The ps_5_0 profile must give code whose stage reports Pixel.
  EXPECT_EQ(code->stage(), gfx::ShaderStage::Pixel);
  code->release();

  const std::string missing = (folder / "missing.fx").string();
  // A path that does not exist must return resultFileNotFound specifically, reset the reused
  // pointer to null and put the full path in the messages.
  EXPECT_EQ(gfx::compileShader(missing.c_str(), "PS", "ps_5_0", &code, messages), gfx::resultFileNotFound);
  EXPECT_EQ(code, nullptr);
  EXPECT_NE(messages.find(missing), std::string::npos) << messages;
  std::filesystem::remove_all(folder);
}

class ShaderObjects : public GpuTest {};

TEST_F(ShaderObjects, CodeOfTheWrongStageOrAMissingVertexInputIsRefused) {
  const std::string source = R"(
struct In { float3 position : POSITION; float2 uv : TEXCOORD; uint face : BLENDINDICES0; };
float4 VS(In i) : SV_Position { return float4(i.position + i.uv.x + i.face, 1); }
float4 PS() : SV_Target { return 1; }
)";
  const Ref<gfx::ShaderCode> vertexCode = compile(source, "VS", "vs_5_0");
  const Ref<gfx::ShaderCode> pixelCode = compile(source, "PS", "ps_5_0");
  gfx::PixelShader* pixel = nullptr;
  // Code compiled for one stage is refused by the other stage's create call, and a refused pixel
  // shader leaves its output null.
  EXPECT_LT(device->createPixelShader(vertexCode.get(), &pixel), 0);
  EXPECT_EQ(pixel, nullptr);
  gfx::VertexShader* vertex = nullptr;
  EXPECT_LT(device->createVertexShader(pixelCode.get(), &vertex), 0);

  // Semantics match whatever their case and with or without the index 0.
  const gfx::InputElementDesc complete[] = {
      {"position", 0, gfx::Format::R32G32B32_FLOAT, 0, 0},
      {"TEXCOORD", 0, gfx::Format::R32G32_FLOAT, 0, gfx::appendAlignedElement},
      {"BlendIndices", 0, gfx::Format::R32_UINT, 0, gfx::appendAlignedElement},
      {"NORMAL", 0, gfx::Format::R32G32B32_FLOAT, 1, 0},  // not read by the shader: allowed
  };
  gfx::InputLayout* layout = nullptr;
  EXPECT_GE(device->createInputLayout(complete, 4, vertexCode.get(), &layout), 0);
  gfx::safeRelease(layout);
  // With a count of 2 only position and TEXCOORD are described, so the face input read by VS has
  // no element. Layout creation against pixel code, which reads no vertex inputs, is refused as
  // well.
  EXPECT_LT(device->createInputLayout(complete, 2, vertexCode.get(), &layout), 0) << "BLENDINDICES0 is missing";
  EXPECT_EQ(layout, nullptr);
  EXPECT_LT(device->createInputLayout(complete, 4, pixelCode.get(), &layout), 0);
}

TEST_F(ShaderObjects, APixelShaderTellsWhichTextureSlotsItsCodeReads) {
  // t0 is declared and never read; t2 is sampled, t5 loaded, t7 read only in a branch; t9 only in a
  // function that PS does not call.
  const std::string source = R"(
Texture2D declared : register(t0);
Texture2D sampled : register(t2);
Texture2D loaded : register(t5);
Texture2D branch : register(t7);
Texture2D elsewhere : register(t9);
SamplerState wrap : register(s0);
float4 Other(float4 p : SV_Position) : SV_Target { return elsewhere.Load(int3(0, 0, 0)); }
float4 PS(float4 p : SV_Position) : SV_Target {
  float4 c = sampled.Sample(wrap, p.xy) + loaded.Load(int3(p.xy, 0));
  if (c.x > 0.5) c += branch.Load(int3(1, 1, 0));
  return c;
}
)";
  const Ref<gfx::ShaderCode> code = compile(source, "PS", "ps_5_0");
  gfx::PixelShader* pixel = nullptr;
  ASSERT_GE(device->createPixelShader(code.get(), &pixel), 0);
  // Slots 0 to 11 are checked: only 2, 5 and 7 read true. A declared but unread texture and one
  // read only in a function PS never calls both count as unread, while a read inside a branch
  // counts.
  for (uint32_t slot = 0; slot < 12; ++slot) {
    const bool read = slot == 2 || slot == 5 || slot == 7;
    EXPECT_EQ(pixel->readsTextureSlot(slot), read) << "t" << slot;
  }
  gfx::safeRelease(pixel);
}

TEST_F(ShaderObjects, StagesAreLinkedBySemanticWhateverTheOrder) {
  // The vertex shader writes its outputs in another order than the pixel shader reads them.
  const std::string source = std::string(R"(
struct VertexOut { float4 position : SV_Position; float4 b : COLOR1; float4 a : TEXCOORD3; };
VertexOut VS(uint id : SV_VertexID) {
  VertexOut o;
  float2 uv = float2((id << 1) & 2, id & 2);
  o.position = float4(uv * float2(2, -2) + float2(-1, 1), 0, 1);
  o.a = float4(1, 2, 3, 4);
  o.b = float4(5, 6, 7, 8);
  return o;
}
struct PixelIn { float4 position : SV_Position; float4 a : TEXCOORD3; float4 b : COLOR1; };
float4 PS(PixelIn i) : SV_Target { return float4(i.a.x, i.b.y, i.a.w, i.b.w); }
float4 UnmatchedPS(float4 position : SV_Position, float4 c : TEXCOORD7) : SV_Target { return c; }
)");
  // VS builds one triangle from SV_VertexID that covers the whole 1×1 target, so the single texel
  // holds whatever PS returns.
  const Shaders program = shaders(source, "VS", "", "PS");
  const Target target = colorTarget(1, 1, gfx::Format::R32G32B32A32_FLOAT);
  bind(program);
  gfx::RenderTargetView* rtv = target.targetView.get();
  context->omSetRenderTargets(1, &rtv, nullptr);
  setViewport(1, 1);
  context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
  context->draw(3, 0);
  // PS returns a.x, b.y, a.w, b.w, which were written as 1, 6, 4 and 8. Getting {1, 6, 4, 8} shows
  // that each input received the value written under its semantic even though the struct orders
  // differ.
  EXPECT_EQ(readFloats(target.texture.get()), (std::vector<float>{1, 6, 4, 8}));

  // An input that no stage writes: the draw does nothing and the reason is told.
  const Shaders unmatched = shaders(source, "VS", "", "UnmatchedPS");
  // The target is cleared to -1, so reading -1 afterwards proves that nothing was drawn. The
  // captured stderr must name TEXCOORD7, the input no earlier stage writes.
  const float cleared[4] = {-1, -1, -1, -1};
  context->clearRenderTargetView(rtv, cleared);
  bind(unmatched);
  testing::internal::CaptureStderr();
  context->draw(3, 0);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_NE(output.find("TEXCOORD7"), std::string::npos) << output;
  EXPECT_EQ(readFloats(target.texture.get()), (std::vector<float>{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace glowmere::gpu_test
