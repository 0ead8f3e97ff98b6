// Building the effects from their shader files, and what a missing or faulty file does.
#include <cstdlib>
#include <regex>
#include <string>

#include "effects/compile_shader.h"
#include "effects/effect_builder.h"
#include "effects/effect_set.h"
#include "effects_test_support.h"

namespace glowmere::effects_test {
namespace {

// The exact line an error box leaves on standard error: the caption, then ": " and the text. The
// failure tests count it to check that a failed build shows one box.
const std::string errorBox = std::string(effectErrorCaption) + ": " + effectErrorText;

// Every device-object slot of every effect of the set, in slot order; a missing effect adds nothing.
std::vector<const void*> deviceObjectsOf(const EffectSet& set) {
  // With all 17 effects present the list holds 102 entries: 7 for tone, then 5, 6, 6, 4, 4, 3, 4
  // and 5, then 12 for each of the two mesh effects, 8 for sprite, 9 for water, and 4, 4, 5, 4 for
  // the LPV effects. That is the count the full-build test expects.
  std::vector<const void*> objects;
  // A whole list is inserted at once, so each effect's fields keep the fixed order shown and a
  // failing index points to one field.
  auto add = [&](std::initializer_list<const void*> list) { objects.insert(objects.end(), list); };
  if (auto* e = set.postTone) {
    add({e->vertexShader, e->applyVertexShader, e->reducePixelShader, e->applyPixelShader, e->firstReducePixelShader,
         e->layout, e->applyLayout});
  }
  if (auto* e = set.postGenVSM) add({e->vertexShader, e->firstPixelShader, e->secondPixelShader, e->layout, e->lightBuffer.buffer});
  if (auto* e = set.postGenVSMCM) {
    add({e->vertexShader, e->geometryShader, e->firstPixelShader, e->secondPixelShader, e->layout, e->lightBuffer.buffer});
  }
  if (auto* e = set.postAmbientGlow) {
    // A missing random-texture record adds a null entry rather than being skipped, so the count
    // stays 102 and the null check reports it.
    add({e->vertexShader, e->pixelShader, e->applyPixelShader, e->layout, e->cameraBuffer.buffer,
         e->randomTexture != nullptr ? e->randomTexture->shaderView : nullptr});
  }
  if (auto* e = set.postShadow) add({e->vertexShader, e->pixelShader, e->layout, e->lightBuffer.buffer});
  if (auto* e = set.postShadowCM) add({e->vertexShader, e->pixelShader, e->layout, e->lightBuffer.buffer});
  if (auto* e = set.postReduce) add({e->vertexShader, e->pixelShader, e->layout});
  if (auto* e = set.postBlurGlow) add({e->vertexShader, e->horizontalPixelShader, e->verticalPixelShader, e->layout});
  if (auto* e = set.postLight) add({e->vertexShader, e->pixelShader, e->reducePixelShader, e->layout, e->lightBuffer.buffer});
  // Both mesh effects share the MeshGeometryEffect fields, so one loop lists them, standard before
  // env, in their slot order.
  for (const MeshGeometryEffect* e : {static_cast<const MeshGeometryEffect*>(set.standardGeometry),
                                      static_cast<const MeshGeometryEffect*>(set.envGeometry)}) {
    if (e == nullptr) continue;
    add({e->vertexShader, e->cubeVertexShader, e->cubeGeometryShader, e->pixelShader, e->layout, e->cubeLayout,
         e->colorBuffer.buffer, e->viewBuffer.buffer, e->objectBuffer.buffer, e->faceVertexShader, e->faceLayout, e->positionPixelShader});
  }
  if (auto* e = set.sprite) {
    add({e->vertexShader, e->geometryShader, e->pixelShader, e->layout, e->cameraBuffer.buffer, e->lightBuffer.buffer,
         e->screenBuffer.buffer, e->depthState});
  }
  if (auto* e = set.water) {
    add({e->vertexShader, e->cubeVertexShader, e->cubeGeometryShader, e->pixelShader, e->layout, e->cubeLayout,
         e->viewBuffer.buffer, e->objectBuffer.buffer, e->positionPixelShader});
  }
  if (auto* e = set.lpvInjectColor) add({e->vertexShader, e->geometryShader, e->pixelShader, e->constantBuffer.buffer});
  if (auto* e = set.lpvInjectGeom) add({e->vertexShader, e->geometryShader, e->pixelShader, e->constantBuffer.buffer});
  if (auto* e = set.lpvPropagation) {
    add({e->vertexShader, e->geometryShader, e->pixelShader, e->layout, e->constantBuffer.buffer});
  }
  if (auto* e = set.lpvRender) add({e->vertexShader, e->pixelShader, e->layout, e->constantBuffer.buffer});
  return objects;
}

// Slots 0 through lastFilled must be filled and every later one empty. A lastFilled of -1 demands
// an empty set and 16 a full one.
void expectSlots(const EffectSet& set, int lastFilled) {
  for (int slot = 0; slot < EffectSet::slotCount; ++slot) {
    EXPECT_EQ(set.hasSlot(slot), slot <= lastFilled) << "slot " << slot;
  }
}

class EffectSetBuild : public EffectsTest {};

// Builds the set and returns what it wrote to standard error.
std::string createCapturingOutput(EffectSet& set, int32_t& result) {
  // Capturing starts before create, so every message of the build, compiler output included, lands
  // in the returned string.
  testing::internal::CaptureStderr();
  set.create(testDraw(), testRenderer().width, testRenderer().height, result);
  return testing::internal::GetCapturedStderr();
}

TEST_F(EffectSetBuild, BuildsEverySlotAndObjectFromTheShaderFilesWithoutAMessage) {
  const WorkingFolder folder;
  EffectSet set;
  int32_t result = 0;
  EXPECT_EQ(createCapturingOutput(set, result), "");
  EXPECT_EQ(result, 0);
  expectSlots(set, 16);
  const std::vector<const void*> objects = deviceObjectsOf(set);
  EXPECT_EQ(objects.size(), 102u);
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_NE(objects[i], nullptr) << "object " << i;
  EXPECT_FALSE(set.standardGeometry->cubeMode);
  EXPECT_FALSE(set.water->cubeMode);

  // release empties every slot. A second call on the already empty set must change nothing.
  set.release();
  expectSlots(set, -1);
  set.release();  // a second release finds nothing
  expectSlots(set, -1);
}

enum class Fault { SyntaxError, MissingEntry };

struct FailureCase {
  const char* name;
  int slot;
  const char* file;
  Fault fault;
  const char* entry;  // the entry point removed by MissingEntry
};

class EffectSetFailure : public EffectsTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(EffectSetFailure, ShowsOneErrorBoxAndLeavesTheLaterSlotsEmpty) {
  const FailureCase& fault = GetParam();
  const WorkingFolder folder;
  switch (fault.fault) {
    case Fault::SyntaxError:
      // Prepending text that cannot parse breaks the whole file, so the first entry point compiled
      // from it fails.
      folder.write(fault.file, "this is not a shader {\n" + folder.read(fault.file));
      break;
    case Fault::MissingEntry: {
      // Matches the entry name as a whole word, followed by optional space and "(". Renaming every
      // match removes the definition and any call but leaves mentions in comments.
      const std::regex definition(std::string("\\b") + fault.entry + "\\s*\\(");
      const std::string source = folder.read(fault.file);
      // Makes sure the file really defines the entry, so the test cannot pass without having
      // broken anything.
      ASSERT_TRUE(std::regex_search(source, definition));
      folder.write(fault.file, std::regex_replace(source, definition, std::string(fault.entry) + "Renamed("));
      break;
    }
  }
  EffectSet set;
  int32_t result = 0;
  testing::internal::CaptureStderr();
  set.create(testDraw(), testRenderer().width, testRenderer().height, result);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_LT(result, 0);
  // Only one box is shown, however many effects come after the failing one.
  EXPECT_EQ(occurrences(output, errorBox), 1) << output;
  EXPECT_GT(output.size(), errorBox.size() + 1) << "the compiler's messages come first";
  // The scene folder's faulty file is used, not the program's sound copy, and named with what the
  // compiler said about it; the hint to start the program elsewhere is only for a missing file.
  EXPECT_EQ(output.find(effectMissingFileHint), std::string::npos) << output;
  // The box line is followed by a blank line, then the file name and ", entry point ". Counting
  // that text once ties the named file to the single box.
  EXPECT_EQ(occurrences(output, errorBox + "\n\n" + fault.file + ", entry point "), 1) << output;
  // The failing effect keeps its own slot, and every later slot stays empty, so create goes no
  // further than the first failure.
  expectSlots(set, fault.slot);
  set.release();
  expectSlots(set, -1);
}

// The slots follow the order of deviceObjectsOf: 0 is tone, 2 the cube shadow-map generator, 9
// standard geometry, 10 env geometry, 12 water and 16 the last LPV effect. The cases cover the
// first, middle and last slots and both kinds of breakage.
INSTANTIATE_TEST_SUITE_P(
    Faults, EffectSetFailure,
    testing::Values(FailureCase{"FirstFileWithASyntaxError", 0, "PostTone.fx", Fault::SyntaxError, ""},
                    FailureCase{"LastEntryOfACubeEffectMissing", 2, "PostGenVSMCM.fx", Fault::MissingEntry, "SecondPS"},
                    FailureCase{"GeometryFileWithASyntaxError", 9, "StandardGeometry.fx", Fault::SyntaxError, ""},
                    FailureCase{"WaterGeometryShaderMissing", 12, "Water.fx", Fault::MissingEntry, "GS_CM"},
                    // The file's comments still name the entry point, so it must be there.
                    FailureCase{"NamedFaceShaderMissing", 10, "EnvGeometry.fx", Fault::MissingEntry, "VS_FACE"},
                    FailureCase{"LastFileWithASyntaxError", 16, "LpvRender.fx", Fault::SyntaxError, ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A mesh effect's file that does not name "VS_FACE" at all (only a longer name holds it) is built
// without it, silently: cube views are then drawn through the geometry stage.
TEST_F(EffectSetBuild, AMeshFileWithoutTheFaceShaderIsBuiltWithoutIt) {
  const WorkingFolder folder;
  const std::string source = folder.read("StandardGeometry.fx");
  // Confirms the file names VS_FACE as a whole word before the edit, so the edit really removes
  // it.
  ASSERT_TRUE(namesIdentifier(source, "VS_FACE"));
  // This regex has no word boundaries, so it rewrites every occurrence, comments included, and the
  // file no longer names VS_FACE.
  folder.write("StandardGeometry.fx", std::regex_replace(source, std::regex("VS_FACE"), "VS_FACE_UNUSED"));
  EffectSet set;
  int32_t result = 0;
  EXPECT_EQ(createCapturingOutput(set, result), "");
  EXPECT_EQ(result, 0);
  expectSlots(set, 16);
  // Only the edited effect loses its face shader and layout. The env effect is built from its own
  // file and keeps both.
  EXPECT_EQ(set.standardGeometry->faceVertexShader, nullptr);
  EXPECT_EQ(set.standardGeometry->faceLayout, nullptr);
  EXPECT_NE(set.envGeometry->faceVertexShader, nullptr);
  set.release();
}

TEST(NamesIdentifier, FindsOnlyWholeWords) {
  struct Case {
    const char* source;
    bool named;
  };
  // The last case shows the search goes on past a match glued to a preceding word character and
  // finds the later whole word.
  for (const Case& c : {Case{"void VS_FACE(", true}, Case{"VS_FACE", true}, Case{"// VS_FACE\n", true},
                        Case{"VS_FACE_UNUSED(", false}, Case{"MY_VS_FACE(", false}, Case{"VS_FACE2", false},
                        Case{"VS_FAC", false}, Case{"", false}, Case{"xVS_FACE VS_FACE", true}}) {
    EXPECT_EQ(namesIdentifier(c.source, "VS_FACE"), c.named) << c.source;
  }
}

// A scene folder needs no shader file or frame texture: the program's copies are used.
TEST_F(EffectSetBuild, WithoutShaderFilesOrTexturesInTheSceneFolderTheProgramsCopiesAreBuilt) {
  const WorkingFolder folder;
  // Removes every shader file from the working folder, and below it the textures folder, so create
  // can only succeed from the program's own copies.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
    if (entry.path().extension() == ".fx") std::filesystem::remove(entry.path());
  }
  std::filesystem::remove_all("textures");
  EffectSet set;
  int32_t result = 0;
  EXPECT_EQ(createCapturingOutput(set, result), "");
  EXPECT_EQ(result, 0);
  expectSlots(set, 16);
  for (const void* object : deviceObjectsOf(set)) EXPECT_NE(object, nullptr);
  set.release();
}

TEST_F(EffectSetBuild, AFailureInTheLastEntryKeepsTheShadersMadeBeforeItUntilRelease) {
  const WorkingFolder folder;
  const std::string source = folder.read("PostGenVSMCM.fx");
  // Renames only the effect's last entry point, so creation fails after the earlier shaders and
  // the layout exist.
  folder.write("PostGenVSMCM.fx", std::regex_replace(source, std::regex("\\bSecondPS\\s*\\("), "Renamed("));
  PostGenVSMCMEffect effect;
  int32_t result = 0;
  testing::internal::CaptureStderr();
  // Builds one effect on its own, outside a set, to inspect its partly made fields.
  effect.create(testDraw(), result);
  testing::internal::GetCapturedStderr();
  EXPECT_LT(result, 0);
  EXPECT_NE(effect.vertexShader, nullptr);
  EXPECT_NE(effect.layout, nullptr);
  EXPECT_NE(effect.geometryShader, nullptr);
  EXPECT_NE(effect.firstPixelShader, nullptr);
  // The renamed entry produced no shader.
  EXPECT_EQ(effect.secondPixelShader, nullptr);
  EXPECT_EQ(effect.lightBuffer.buffer, nullptr) << "buffers come after the entry points";
  // The shader objects made so far are owned by the effect alone and go with its release.
  effect.vertexShader->addRef();
  gfx::VertexShader* kept = effect.vertexShader;
  effect.release();
  // release also nulls the fields it freed.
  EXPECT_EQ(effect.vertexShader, nullptr);
  EXPECT_EQ(effect.firstPixelShader, nullptr);
  EXPECT_EQ(kept->release(), 0u);
}

// The scene folder's own random texture wins over the program's, faulty as it is.
TEST_F(EffectSetBuild, AFaultyRandomTextureStopsAfterTheAmbientGlowEffectWithoutAMessageBox) {
  const WorkingFolder folder;
  // Writes bytes that cannot decode as an image at the path the effect reads its random texture
  // from in the scene folder.
  folder.write("textures/ssaoRndTex.png", "this is no image");
  EffectSet set;
  int32_t result = 0;
  testing::internal::CaptureStderr();
  set.create(testDraw(), testRenderer().width, testRenderer().height, result);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_LT(result, 0);
  // A texture that fails to load prints no error-box text, unlike a shader that fails to compile.
  EXPECT_EQ(output.find(effectErrorText), std::string::npos) << output;
  // Slots 0 through 3 are filled: the ambient-glow effect at slot 3 keeps its slot and no later
  // effect is built.
  expectSlots(set, 3);
  ASSERT_NE(set.postAmbientGlow->randomTexture, nullptr) << "the record stays with the effect";
  EXPECT_EQ(set.postAmbientGlow->randomTexture->shaderView, nullptr);
  // The camera buffer exists, so it is made before the texture is loaded.
  EXPECT_NE(set.postAmbientGlow->cameraBuffer.buffer, nullptr);
  set.release();
  expectSlots(set, -1);
}

class CompileShader : public EffectsTest {};

TEST_F(CompileShader, AcceptsAFileWithWarningsSilentlyAndHandsOverTheCode) {
  const WorkingFolder folder;
  // "#pragma once" outside an included file draws a warning from the HLSL front end.
  folder.write("Warned.fx", "#pragma once\nfloat4 VS(float4 p : POSITION) : SV_Position { return p; }\n");
  gfx::ShaderCode* code = nullptr;
  testing::internal::CaptureStderr();
  const int32_t result = compileShader("Warned.fx", "VS", "vs_5_0", &code);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(result, 0);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->stage(), gfx::ShaderStage::Vertex);
  // A count of 0 after the test's release means compileShader kept no reference of its own.
  EXPECT_EQ(code->release(), 0u) << "the caller holds the only reference";
}

// The compiler's messages reach the person who must mend the file on every run (no debugger
// needed), and the caller that asks for them.
TEST_F(CompileShader, WritesTheCompilerMessagesToStandardErrorWithoutAMessageBox) {
  const WorkingFolder folder;
  folder.write("Broken.fx", "float4 VS(float4 p : POSITION) : SV_Position { return q; }\n");
  // The variable must be unset so the messages take their default route to standard error.
  ASSERT_EQ(std::getenv("GLOWMERE_DEBUGGER_OUTPUT"), nullptr);
  gfx::ShaderCode* code = nullptr;
  std::string messages;
  testing::internal::CaptureStderr();
  const int32_t result = compileShader("Broken.fx", "VS", "vs_5_0", &code, &messages);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_LT(result, 0);
  EXPECT_EQ(code, nullptr);
  EXPECT_NE(output.find("Broken.fx"), std::string::npos) << output;
  EXPECT_NE(output.find("'q'"), std::string::npos) << output;
  EXPECT_EQ(output.find(effectErrorText), std::string::npos);
  // Standard error holds a header naming the file, entry point and profile, then exactly the
  // compiler text that is also returned through messages.
  EXPECT_EQ(output, "Broken.fx, entry point VS (vs_5_0), cannot be compiled:\n" + messages);
}

TEST(EffectErrorMessage, HintsAtTheFolderOnlyForAMissingFileAndKeepsTheCompilersFirstLines) {
  const std::string first = std::string(effectErrorText) + "\n\n";
  std::string longLog;
  std::string firstEight;
  // Builds a 12-line log and its first 8 lines; the message keeps only those 8.
  for (int line = 1; line <= 12; ++line) {
    longLog += "Water.fx:" + std::to_string(line) + ": error\n";
    if (line <= 8) firstEight += "Water.fx:" + std::to_string(line) + ": error\n";
  }
  // The message drops the log's final newline, so the expected text ends without one.
  firstEight.pop_back();
  struct Case {
    bool missing;
    std::string messages;
    std::string text;
  };
  // For a missing file the text is the error text, two spaces, the folder hint, a blank line and
  // "Missing: " with the name, with no compiler lines. Otherwise it is the error text, a blank
  // line, "Water.fx, entry point PS:" and the log's first lines without a trailing newline. An
  // empty log leaves the header ending in its colon.
  const Case cases[] = {
      {true, "Water.fx: cannot open the file\n",
       std::string(effectErrorText) + "  " + effectMissingFileHint + "\n\nMissing: Water.fx"},
      {false, "Water.fx:3: error: 'q': undeclared identifier\n",
       first + "Water.fx, entry point PS:\nWater.fx:3: error: 'q': undeclared identifier"},
      {false, longLog, first + "Water.fx, entry point PS:\n" + firstEight},
      {false, "", first + "Water.fx, entry point PS:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(effectErrorMessage("Water.fx", "PS", c.missing, c.messages), c.text) << c.messages;
  }
}

}  // namespace
}  // namespace glowmere::effects_test
