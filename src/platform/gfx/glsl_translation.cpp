/*
 * Translates one entry point's SPIR-V into GLSL 4.50 through the SPIRV-Cross C API and records its
 * ShaderInterface. Stage inputs and outputs are renamed by normalised semantic and lose their
 * locations, except vertex inputs, which keep theirs. Constant buffers are checked against the
 * float4 / row_major float4x4 rule and moved into a per-stage uniform binding range. Textures and
 * samplers are merged into combined samplers in a per-stage unit range. Errors go into messages
 * with the entry's name. translatorIdentity joins the build ids of the translating code.
 */
#include "platform/gfx/glsl_translation.h"

#include <glslang/Public/ShaderLang.h>
#include <spirv_cross/spirv_cross_c.h>

#include <cctype>
#include <memory>

#include "platform/gfx/device_core.h"
#include "platform/os/build_id.h"

namespace glowmere::gfx {

namespace {

// Distinct per-stage prefixes keep block and sampler names from colliding between stages linked
// into one program; an unlisted stage value gets an empty prefix.
const char* stagePrefix(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex: return "vs_";
    case ShaderStage::Geometry: return "gs_";
    case ShaderStage::Pixel: return "ps_";
  }
  return "";
}

// Destroying a SPIRV-Cross context frees everything allocated from it: parsed IR, compiler,
// resource lists and the compiled source string.
struct ContextDeleter {
  void operator()(spvc_context_s* context) const { spvc_context_destroy(context); }
};

// An input or output without a semantic decoration normalises from "" to "0".
std::string semanticOf(spvc_compiler compiler, spvc_variable_id id) {
  const char* semantic = spvc_compiler_get_decoration_string(compiler, id, SpvDecorationHlslSemanticGOOGLE);
  return normalizeSemantic(semantic != nullptr ? semantic : "");
}

// Only float4 and row_major float4x4 members (and arrays of them), so that the HLSL and the
// std140 layouts of the buffer are the same. HLSL's row_major arrives as SPIR-V ColMajor.
bool memberAllowed(spvc_compiler compiler, spvc_type_id blockType, unsigned member) {
  // For example, float4 has vector size 4 and 1 column, so it is allowed. float3, float and int4
  // fail the first test. A 4-column matrix passes only when it carries no RowMajor decoration.
  spvc_type block = spvc_compiler_get_type_handle(compiler, blockType);
  spvc_type type = spvc_compiler_get_type_handle(compiler, spvc_type_get_member_type(block, member));
  if (spvc_type_get_basetype(type) != SPVC_BASETYPE_FP32 || spvc_type_get_vector_size(type) != 4) return false;
  const unsigned columns = spvc_type_get_columns(type);
  if (columns == 1) return true;
  return columns == 4 && spvc_compiler_has_member_decoration(compiler, blockType, member, SpvDecorationRowMajor) == 0;
}

}  // namespace

// One line per build id, in a fixed order. If any one is unknown the whole identity is empty,
// rather than partial.
std::string translatorIdentity() {
  std::string identity;
  for (const void* code : {reinterpret_cast<const void*>(&glslang::InitializeProcess),
                           reinterpret_cast<const void*>(&translateToGlsl),
                           reinterpret_cast<const void*>(&spvc_context_create)}) {
    const std::string id = os::buildIdOfCodeAt(code);
    if (id.empty()) return {};
    identity += id + "\n";
  }
  return identity;
}

std::string normalizeSemantic(const std::string& semantic) {
  std::string upper = semantic;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "texcoord" becomes "TEXCOORD0" and "COLOR1" stays "COLOR1"; an empty semantic becomes "0".
  if (upper.empty() || !std::isdigit(static_cast<unsigned char>(upper.back()))) upper += '0';
  return upper;
}

bool translateToGlsl(const std::vector<uint32_t>& spirv, ShaderStage stage, const std::string& name, std::string& glsl,
                     ShaderInterface& io, std::string& messages) {
  spvc_context rawContext = nullptr;
  // No context exists yet, so there is nothing to free.
  if (spvc_context_create(&rawContext) != SPVC_SUCCESS) {
    messages = name + ": cannot start the GLSL translation\n";
    return false;
  }
  // From here, every return frees the context and everything made from it.
  std::unique_ptr<spvc_context_s, ContextDeleter> context(rawContext);
  spvc_parsed_ir ir = nullptr;
  spvc_compiler compiler = nullptr;
  // TAKE_OWNERSHIP hands the parsed IR to the compiler instead of copying it.
  if (spvc_context_parse_spirv(rawContext, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS ||
      spvc_context_create_compiler(rawContext, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler) !=
          SPVC_SUCCESS) {
    messages = name + ": " + spvc_context_get_last_error_string(rawContext) + "\n";
    return false;
  }
  const std::string prefix = stagePrefix(stage);
  // The numeric value of the stage selects its block of uniform bindings and texture units.
  const auto stageIndex = static_cast<uint32_t>(stage);

  spvc_resources resources = nullptr;
  spvc_compiler_create_shader_resources(compiler, &resources);
  const spvc_reflected_resource* list = nullptr;
  size_t count = 0;

  // Varyings are named by semantic and matched by name; vertex attributes keep their locations.
  spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &count);
  for (size_t i = 0; i < count; ++i) {
    const std::string semantic = semanticOf(compiler, list[i].id);
    // Vertex inputs keep their SPIR-V location and name, and their semantic and location go into
    // the interface for input-layout matching.
    if (stage == ShaderStage::Vertex) {
      io.vertexInputs.push_back(
          VertexInput{semantic, spvc_compiler_get_decoration(compiler, list[i].id, SpvDecorationLocation)});
      continue;
    }
    // Geometry inputs take the vertex output prefix, so they match vertex outputs by name. Pixel
    // inputs take a placeholder, because either a vertex or a geometry stage may feed them.
    const std::string inputPrefix = stage == ShaderStage::Geometry ? vertexOutputPrefix : pixelInputPlaceholder;
    spvc_compiler_set_name(compiler, list[i].id, (inputPrefix + semantic).c_str());
    // With the location gone, GL links these varyings by name alone.
    spvc_compiler_unset_decoration(compiler, list[i].id, SpvDecorationLocation);
    io.inputs.push_back(semantic);
  }
  // Pixel outputs keep their names and locations.
  if (stage != ShaderStage::Pixel) {
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, &list, &count);
    for (size_t i = 0; i < count; ++i) {
      const std::string semantic = semanticOf(compiler, list[i].id);
      const std::string outputPrefix = stage == ShaderStage::Vertex ? vertexOutputPrefix : geometryOutputPrefix;
      spvc_compiler_set_name(compiler, list[i].id, (outputPrefix + semantic).c_str());
      spvc_compiler_unset_decoration(compiler, list[i].id, SpvDecorationLocation);
      io.outputs.push_back(semantic);
    }
  }

  // Constant buffers: the member rule, then binding stage × 14 + b under a per-stage name (GL
  // would merge blocks of the same name across stages).
  bool allowed = true;
  spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned binding = spvc_compiler_get_decoration(compiler, list[i].id, SpvDecorationBinding);
    // Unsigned subtraction wraps for a binding below the base, which is why the test that follows
    // checks binding before slot. Register b3 arrives as binding constantBufferRegisterBase + 3
    // and gives slot 3.
    const unsigned slot = binding - constantBufferRegisterBase;
    const std::string blockName = list[i].name;
    if (binding < constantBufferRegisterBase || slot >= constantBufferSlotCount) {
      messages += name + ": constant buffer '" + blockName + "' is not at a register b0 to b13\n";
      allowed = false;
      // Bad blocks and members are appended and the loop goes on, so one pass reports every
      // offending constant buffer.
      continue;
    }
    spvc_type block = spvc_compiler_get_type_handle(compiler, list[i].base_type_id);
    for (unsigned member = 0; member < spvc_type_get_num_member_types(block); ++member) {
      if (!memberAllowed(compiler, list[i].base_type_id, member)) {
        messages += name + ": constant buffer '" + blockName + "' member '" +
                    spvc_compiler_get_member_name(compiler, list[i].base_type_id, member) +
                    "' is not allowed: constant buffers hold only float4 and row_major float4x4 members\n";
        allowed = false;
      }
    }
    // Binding is stageIndex × uniformBindingsPerStage + slot. For example, stage index 1 with b3
    // gives uniformBindingsPerStage + 3. The descriptor set is removed because GLSL for GL has
    // none.
    spvc_compiler_set_decoration(compiler, list[i].id, SpvDecorationBinding, stageIndex * uniformBindingsPerStage + slot);
    spvc_compiler_unset_decoration(compiler, list[i].id, SpvDecorationDescriptorSet);
    // The block type becomes, for example, "ps_cb3" and its instance "ps_cb3_", so same-numbered
    // buffers in different stages stay separate blocks.
    spvc_compiler_set_name(compiler, list[i].base_type_id, (prefix + "cb" + std::to_string(slot)).c_str());
    spvc_compiler_set_name(compiler, list[i].id, (prefix + "cb" + std::to_string(slot) + "_").c_str());
    // Slot 3 sets bit 0x8.
    io.constantBufferMask |= 1u << slot;
  }
  // Returns only after every constant buffer has been checked, so the messages are complete.
  if (!allowed) return false;

  // Textures and samplers become combined samplers: entry k of the table reads t# with s#.
  spvc_variable_id dummySampler = 0;
  // A texture read without a sampler is paired with a dummy sampler. The id stays 0 when no such
  // read exists, which is why dummySampler == 0 below means every pair has a real sampler.
  spvc_compiler_build_dummy_sampler_for_combined_images(compiler, &dummySampler);
  spvc_compiler_build_combined_image_samplers(compiler);
  const spvc_combined_image_sampler* combined = nullptr;
  size_t combinedCount = 0;
  spvc_compiler_get_combined_image_samplers(compiler, &combined, &combinedCount);
  if (combinedCount > textureUnitsPerStage) {
    messages = name + ": more than 16 texture and sampler pairs\n";
    return false;
  }
  for (size_t k = 0; k < combinedCount; ++k) {
    const unsigned texture = spvc_compiler_get_decoration(compiler, combined[k].image_id, SpvDecorationBinding);
    int sampler = -1;
    // -1 records a texture read with no sampler register.
    if (combined[k].sampler_id != dummySampler || dummySampler == 0) {
      // A sampler at register s3 arrives as binding samplerRegisterBase + 3 and gives 3. A binding
      // below the base gives a value under -1, which the range check rejects.
      sampler = static_cast<int>(spvc_compiler_get_decoration(compiler, combined[k].sampler_id, SpvDecorationBinding)) -
                static_cast<int>(samplerRegisterBase);
    }
    if (texture >= shaderResourceSlotCount || sampler >= static_cast<int>(samplerSlotCount) || sampler < -1) {
      messages = name + ": texture or sampler register out of range\n";
      return false;
    }
    io.samplers.push_back(CombinedSampler{texture, sampler});
    // The k-th combined pair takes texture unit stageIndex × textureUnitsPerStage + k. io.samplers
    // lists the pairs in the same order, so entry k tells which t# and s# that unit needs.
    spvc_compiler_set_decoration(compiler, combined[k].combined_id, SpvDecorationBinding,
                                 stageIndex * textureUnitsPerStage + static_cast<unsigned>(k));
    spvc_compiler_unset_decoration(compiler, combined[k].combined_id, SpvDecorationDescriptorSet);
    spvc_compiler_set_name(compiler, combined[k].combined_id, (prefix + "texture" + std::to_string(k)).c_str());
  }

  spvc_compiler_options options = nullptr;
  spvc_compiler_create_compiler_options(compiler, &options);
  // Desktop GLSL 4.50. No Y flip and no depth-range fixup, so positions and depth come out exactly
  // as the HLSL computed them. No uniform is added to emulate a nonzero base instance.
  spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_SUPPORT_NONZERO_BASE_INSTANCE, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FLIP_VERTEX_Y, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FIXUP_DEPTH_CONVENTION, SPVC_FALSE);
  spvc_compiler_install_compiler_options(compiler, options);
  const char* source = nullptr;
  if (spvc_compiler_compile(compiler, &source) != SPVC_SUCCESS) {
    messages = name + ": " + spvc_context_get_last_error_string(rawContext) + "\n";
    return false;
  }
  // Copied before returning, since the context deleter frees the compiled source buffer.
  glsl = source;
  return true;
}

}  // namespace glowmere::gfx
