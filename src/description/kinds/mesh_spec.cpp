/*
 * Reads a NODE spec file into a MeshSpec through its rules table; the same table, reduced to
 * shapes, describes the kind to tools, which needs a mesh and registers no view.
 */
#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<MeshSpec>;

constexpr std::string_view variables[] = {"material", "meshColor"};
// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm variableForms[] = {KeyForm::color, KeyForm::color};
// Keeps one key form per variable name, so a check of 's' lines finds a form for every variable.
static_assert(std::size(variableForms) == std::size(variables));

// Texture lines overwrite, so the last of each field counts, while mesh lines accumulate in file
// order; variable 0 keys material and any other index meshColor.
constexpr KeywordRule<Line> rules[] = {
    {"tex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::tex] = {t[1], l.line}; }},
    {"atttex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::atttex] = {t[1], l.line}; }},
    {"normtex", 2, [](Line& l, const TokenList& t) { l.spec.files.textures[SpecFiles::normtex] = {t[1], l.line}; }},
    {"mesh", 2, [](Line& l, const TokenList& t) { l.spec.files.meshes.push_back({t[1], l.line}); }},
    {"var", 2, nullptr},
    {"s", 3, [](Line& l, const TokenList& t) { addColorKeyLine(l.variable == 0 ? l.spec.material : l.spec.meshColor, t); }},
    {"soundColor", 2, [](Line& l, const TokenList& t) { l.spec.soundColor = parseBool(t[1]); }},
};

constexpr auto shapes = keywordShapes(rules);
constexpr SpecFileTables tables{"NODE", shapes, variables, variableForms, true, ViewForm::none};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<MeshSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind meshSpecKind{tables, read};

}  // namespace glowmere
