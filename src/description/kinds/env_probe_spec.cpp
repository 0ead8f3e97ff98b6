/*
 * Reads an ENV spec file into an EnvProbeSpec: each line's first word picks a rule whose action
 * fills the spec, and 's' lines go to the track of the variable currently selected by 'var',
 * material at the start of the file. The tables built from the same rules describe the kind to
 * tools; it needs a mesh and registers a probe cube view.
 */
#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<EnvProbeSpec>;

constexpr std::string_view variables[] = {"material", "isActive", "meshColor"};
// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm variableForms[] = {KeyForm::color, KeyForm::activity, KeyForm::color};
static_assert(std::size(variableForms) == std::size(variables));

// l.variable indexes the variables array: 0 material, 1 isActive, anything higher meshColor, so
// this switch must follow that array's order.
void addKey(Line& l, const TokenList& t) {
  switch (l.variable) {
    case 0:
      addColorKeyLine(l.spec.material, t);
      break;
    case 1:
      addActivityKeyLine(l.spec.activity, t);
      break;
    default:
      addColorKeyLine(l.spec.meshColor, t);
      break;
  }
}

constexpr KeywordRule<Line> rules[] = {
    {"tex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::tex] = {t[1], l.line}; }},
    {"atttex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::atttex] = {t[1], l.line}; }},
    {"normtex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::normtex] = {t[1], l.line}; }},
    {"mesh", 2, [](Line& l, const TokenList& t) { l.spec.files.meshes.push_back({t[1], l.line}); }},
    {"var", 2, nullptr},
    {"dim", 2, [](Line& l, const TokenList& t) { l.spec.viewSizes.faceSize = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](Line& l, const TokenList& t) { l.spec.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](Line& l, const TokenList& t) { l.spec.farPlane = parseFloatOr(t[1], 100.0f); }},
    {"s", 3, addKey},
    {"soundColor", 2, [](Line& l, const TokenList& t) { l.spec.soundColor = parseBool(t[1]); }},
};

constexpr auto shapes = keywordShapes(rules);
// true: a file naming no mesh the kind can import drops the kind.
constexpr SpecFileTables tables{"ENV", shapes, variables, variableForms, true, ViewForm::probeCube};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<EnvProbeSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind envProbeSpecKind{tables, read};

}  // namespace glowmere
