/*
 * Reads a mesh node's spec file into a MeshNodeData. Keyword lines record the mesh and texture
 * paths and key whichever track, material or mesh colour, the last "var" line chose. Once the
 * whole file is read, the recorded assets are loaded into the node, and no view is made for this
 * kind.
 */
#include "formats/text_reader.h"
#include "scene/keyword_tables.h"
#include "scene/spec/spec_lines.h"
#include "scene/spec/spec_readers.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

namespace {

constexpr std::string_view meshVariables[] = {"material", "meshColor"};

struct MeshSpec {
  MeshNodeData& data;
  VariableSelection variable{meshVariables};
  SpecAssetLines assets{};
  std::size_t line = 0;
};

constexpr KeywordRule<MeshSpec> meshKeywords[] = {
    {"tex", 2, [](MeshSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::tex, t[1], s.line); }},
    {"atttex", 2, [](MeshSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::atttex, t[1], s.line); }},
    {"normtex", 2, [](MeshSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::normtex, t[1], s.line); }},
    {"mesh", 2, [](MeshSpec& s, const TokenList& t) { s.assets.mesh(t[1], s.line); }},
    {"var", 2, [](MeshSpec& s, const TokenList& t) { s.variable.select(t[1]); }},
    {"s", 3,
     [](MeshSpec& s, const TokenList& t) {
       // Index 0 keys the material; any other index keys meshColor.
       addColorKeyLine(s.variable.current() == 0 ? s.data.material : s.data.meshColor, t);
     }},
    {"soundColor", 2, [](MeshSpec& s, const TokenList& t) { s.data.soundColor = parseBool(t[1]); }},
};

// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm meshVariableForms[] = {KeyForm::color, KeyForm::color};
static_assert(std::size(meshVariableForms) == std::size(meshVariables));

constexpr auto meshKeywordShapes = keywordShapes(meshKeywords);

}  // namespace

bool readMeshSpec(const std::string& path, MeshNodeData* data) {
  if (data == nullptr) return false;
  MeshSpec spec{*data};
  if (!readKeywordFile<MeshSpec>(path, meshKeywords, spec)) return false;
  // Loading waits until the whole file is read, so only the last texture line of each field and
  // the last mesh line whose file gives a mesh are made. The reader returns true even when no mesh
  // was found.
  spec.assets.load(path, data->mesh, data->tex, data->atttex, data->normtex);
  return true;
}

SpecFileTables meshSpecTables() {
  return {"NODE", meshKeywordShapes, meshVariables, meshVariableForms, true, ViewForm::none};
}

}  // namespace glowmere
