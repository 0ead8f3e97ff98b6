/*
 * Compiles HLSL entry points to GLSL through glslang and SPIR-V, with a translation cache in
 * front. compileShaderSource maps the profile to a stage and returns a stored translation when one
 * matches the key of file, entry point, profile and source hash. Otherwise it parses, links and
 * maps I/O with glslang, converts the result to SPIR-V and translates that to GLSL with its
 * interface table. FileIncluder records the included files read during the parse, and these are
 * stored with the translation. compileShader reads the file and hands its text to
 * compileShaderSource.
 */
#define ENABLE_HLSL
#include "platform/gfx/shader_compiler.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <filesystem>
#include <mutex>

#include "platform/gfx/gl_objects.h"
#include "platform/gfx/glsl_translation.h"
#include "platform/gfx/result.h"
#include "platform/gfx/translation_cache.h"
#include "platform/os/regular_file.h"

namespace glowmere::gfx {

namespace {

// Shader files are text files of the scene folder: only regular files within the text limit.
bool readFile(const std::filesystem::path& path, std::string& text) {
  // Succeeds only when readRegularFile gives no reason for failure.
  return os::readRegularFile(path.string(), os::maxTextFileBytes, text).empty();
}

// #include "name" is looked up beside the including file, then beside the compiled file. Every
// path looked at is noted, found or not, so that a stored translation can tell whether it still
// holds.
class FileIncluder final : public glslang::TShader::Includer {
 public:
  explicit FileIncluder(std::filesystem::path base) : base(std::move(base)) {}

  IncludeResult* includeLocal(const char* header, const char* includer, size_t) override {
    // includer is the path glslang gives for the including file, so nested includes resolve beside
    // the file that contains them.
    std::filesystem::path beside = std::filesystem::path(includer).parent_path() / header;
    for (const std::filesystem::path& candidate : {beside, base / header}) {
      // The string goes to glslang as userData and is freed in releaseInclude; on a miss it is
      // deleted at once.
      auto* text = new std::string;
      const bool found = readFile(candidate, *text);
      // A missing candidate is noted as well, with a hash of 0.
      probes.push_back({candidate.string(), found, found ? hashBytes(*text) : 0});
      if (found) return new IncludeResult(candidate.string(), text->data(), text->size(), text);
      delete text;
    }
    return nullptr;
  }
  IncludeResult* includeSystem(const char* header, const char* includer, size_t depth) override {
    // System includes use the same lookup as local ones.
    return includeLocal(header, includer, depth);
  }
  void releaseInclude(IncludeResult* result) override {
    if (result == nullptr) return;
    delete static_cast<std::string*>(result->userData);
    delete result;
  }

 std::vector<SourceProbe> probes;

 private:
  std::filesystem::path base;
};

bool stageOfProfile(const std::string& profile, ShaderStage& stage, EShLanguage& language) {
  // Accepts a stage letter, then "s_", then one of three shader-model versions: "ps_4_1" gives the
  // pixel stage, while "cs_5_0" and "vs_3_0" are refused.
  if (profile.size() < 3 || profile[1] != 's' || profile[2] != '_') return false;
  const std::string version = profile.substr(3);
  if (version != "5_0" && version != "4_1" && version != "4_0") return false;
  switch (profile[0]) {
    case 'v': stage = ShaderStage::Vertex, language = EShLangVertex; return true;
    case 'g': stage = ShaderStage::Geometry, language = EShLangGeometry; return true;
    case 'p': stage = ShaderStage::Pixel, language = EShLangFragment; return true;
    default: return false;
  }
}

void initialiseGlslang() {
  // glslang's process-wide initialisation runs once, even when shaders compile on several threads.
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

}  // namespace

int32_t compileShaderSource(const std::string& source, const char* fileName, const char* entryPoint,
                            const char* profile, ShaderCode** code, std::string& messages) {
  messages.clear();
  if (code == nullptr) return resultInvalidArgument;
  *code = nullptr;
  // name, such as "water.hlsl(main)", prefixes messages and names the code object.
  const std::string name = std::string(fileName) + "(" + entryPoint + ")";
  ShaderStage stage{};
  EShLanguage language{};
  if (!stageOfProfile(profile, stage, language)) {
    messages = name + ": unsupported profile " + profile + "\n";
    return resultInvalidArgument;
  }
  const TranslationKey key{fileName, entryPoint, profile, hashBytes(source)};
  TranslationEntry entry;
  // The stage is also compared, so a stored entry of another stage is ignored and the source is
  // recompiled; a hit skips glslang altogether.
  if (findTranslation(key, entry) && entry.stage == stage) {
    *code = new GlShaderCode(stage, name, std::move(entry.glsl), std::move(entry.io));
    return resultOk;
  }
  initialiseGlslang();

  glslang::TShader shader(language);
  const char* text = source.c_str();
  const int length = static_cast<int>(source.size());
  shader.setStringsWithLengthsAndNames(&text, &length, &fileName, 1);
  shader.setEntryPoint(entryPoint);
  shader.setSourceEntryPoint(entryPoint);
  shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientOpenGL, 100);
  shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  // Each input and output carries its semantic, by which the stages are matched.
  shader.setEnvTargetHlslFunctionality1();
  shader.setHlslIoMapping(true);
  // SV_Position in a pixel shader has w, not 1/w, as in D3D.
  shader.setDxPositionW(true);
  // Unassigned resources get bindings automatically, and the shifts put t#, s# and b# registers in
  // separate ranges starting at their register-base constants.
  shader.setAutoMapBindings(true);
  shader.setShiftBinding(glslang::EResTexture, textureRegisterBase);
  shader.setShiftBinding(glslang::EResSampler, samplerRegisterBase);
  shader.setShiftBinding(glslang::EResUbo, constantBufferRegisterBase);
  const auto rules = static_cast<EShMessages>(EShMsgSpvRules | EShMsgReadHlsl | EShMsgHlslOffsets);
  FileIncluder includer(std::filesystem::path(fileName).parent_path());
  // 100 is the default version for the parse; on failure the info log and debug log together
  // become the messages.
  if (!shader.parse(GetDefaultResources(), 100, false, rules, includer)) {
    messages = std::string(shader.getInfoLog()) + shader.getInfoDebugLog();
    return resultFail;
  }
  glslang::TProgram program;
  program.addShader(&shader);
  // mapIO assigns locations and bindings after the link; either failure returns the program's
  // logs.
  if (!program.link(rules) || !program.mapIO()) {
    messages = std::string(program.getInfoLog()) + program.getInfoDebugLog();
    return resultFail;
  }
  std::vector<uint32_t> spirv;
  spv::SpvBuildLogger logger;
  glslang::SpvOptions options;
  options.disableOptimizer = false;  // HLSL needs legalising (textures passed to functions and such)
  glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &logger, &options);
  // An empty SPIR-V vector is the only sign of failure here.
  if (spirv.empty()) {
    messages = name + ": " + logger.getAllMessages();
    return resultFail;
  }

  std::string glsl;
  ShaderInterface io;
  // translateToGlsl fills messages itself when it fails.
  if (!translateToGlsl(spirv, stage, name, glsl, io, messages)) return resultFail;
  entry.key = key;
  // The probes taken during the parse are stored with the translation, so the entry records every
  // include path looked at.
  entry.probes = std::move(includer.probes);
  entry.stage = stage;
  // glsl and io are copied, not moved, because they still go to the new code object below.
  entry.glsl = glsl;
  entry.io = io;
  storeTranslation(entry);
  *code = new GlShaderCode(stage, name, std::move(glsl), std::move(io));
  return resultOk;
}

int32_t compileShader(const char* path, const char* entryPoint, const char* profile, ShaderCode** code,
                      std::string& messages) {
  messages.clear();
  if (code == nullptr || path == nullptr || entryPoint == nullptr || profile == nullptr) return resultInvalidArgument;
  *code = nullptr;
  std::string source;
  // A missing, non-regular or oversized file each gives resultFileNotFound.
  if (!readFile(path, source)) {
    messages = std::string(path) + ": cannot open the file\n";
    return resultFileNotFound;
  }
  // path serves both as the name in messages and as the base for includes.
  return compileShaderSource(source, path, entryPoint, profile, code, messages);
}

}  // namespace glowmere::gfx
