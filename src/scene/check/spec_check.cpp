#include "scene/check/spec_check.h"

#include <algorithm>
#include <map>

#include "anim/value_track.h"
#include "formats/text_reader.h"
#include "scene/check/asset_check.h"
#include "scene/check/line_check.h"
#include "scene/scene_file_reader.h"

namespace glowmere {

namespace {

constexpr SpecLineArgument specArguments[] = {
    {"tex", SpecArgument::image},         {"atttex", SpecArgument::image},  {"normtex", SpecArgument::image},
    {"mesh", SpecArgument::mesh},         {"var", SpecArgument::variable},  {"s", SpecArgument::key},
    {"dim", SpecArgument::pixels},        {"w", SpecArgument::pixels},      {"h", SpecArgument::pixels},
    {"near", SpecArgument::distance},     {"far", SpecArgument::distance},  {"waterSpeed", SpecArgument::number},
    {"soundColor", SpecArgument::boolean},
    // A water surface's extents are lengths in world units, not a view's size in pixels.
    {"w", SpecArgument::distance, "WATER"}, {"h", SpecArgument::distance, "WATER"},
};

const SpecLineArgument* argumentOf(std::string_view kindWord, std::string_view word) {
  const SpecLineArgument* general = nullptr;
  for (const SpecLineArgument& argument : specArguments) {
    if (argument.word != word) continue;
    if (argument.kindWord == kindWord) return &argument;
    if (argument.kindWord.empty()) general = &argument;
  }
  return general;
}

std::string listOf(std::span<const std::string_view> words) {
  std::string list;
  for (std::string_view word : words) list += (list.empty() ? "" : ", ") + std::string(word);
  return list;
}

bool hasKeyword(const SpecFileTables& tables, std::string_view word) {
  return std::any_of(tables.keywords.begin(), tables.keywords.end(),
                     [&](const KeywordShape& keyword) { return keyword.word == word; });
}

// A line naming a file, for loading the files of the lines that count after the whole file.
struct FileLine {
  std::string path;
  std::size_t line = 0;  // 0: no line
};

struct SpecFileCheck {
  const SpecFileTables& tables;
  AssetChecks& assets;
  std::size_t variable = 0;
  std::vector<bool> trackHasKey;
  bool hasMeshLine = false;
  bool hasAttributeMapLine = false;
  // The first "material" key whose emission (x) or specular intensity (z) is not zero.
  std::size_t firstMaskedMaterialLine = 0;
  std::vector<FileLine> meshLines{};
  std::map<std::string_view, FileLine> textureLines{};  // the last of each texture keyword
  std::map<std::string_view, int32_t> sizes{};          // the last "w", "h" and "dim", as the reader reads them

  void selectVariable(const std::string& name, const LineReport& report) {
    // A file kind with a single variable reads no names at all.
    if (tables.variables.empty()) return;
    const auto found = std::find(tables.variables.begin(), tables.variables.end(), name);
    if (found != tables.variables.end()) {
      variable = static_cast<std::size_t>(found - tables.variables.begin());
      return;
    }
    report.error("'" + name + "' is no variable of a " + std::string(tables.kindWord) + " file (" +
                 listOf(tables.variables) + "): the following keys still go to '" +
                 std::string(tables.variables[variable]) + "'");
  }

  // The attribute map masks a mesh's material: x (emission from albedo) by its g channel and z
  // (specular intensity) by its r channel; without a map both masks are 0.
  void noteMaterialKey(const TokenList& tokens, const LineReport& report) {
    if (!hasKeyword(tables, "atttex") || tables.variables.empty() || tables.variables[variable] != "material") return;
    TrackKey key;
    math::Color value;
    if (firstMaskedMaterialLine != 0 || !parseColorKey(tokens, key, value)) return;
    if (value.r != 0.0f || value.b != 0.0f) firstMaskedMaterialLine = report.line();
  }

  void checkKey(const TokenList& tokens, const LineReport& report) {
    bool hasKey = trackHasKey[variable];
    checkKeyLine(tables.variableForms[variable], tokens, hasKey, report);
    trackHasKey[variable] = hasKey;
    noteMaterialKey(tokens, report);
  }

  void checkSize(const TokenList& tokens, bool whole, const LineReport& report) {
    if (whole) {
      checkWholeNumber(tokens[1], report);
    } else {
      checkNumber(tokens[1], report);
    }
    if ((whole ? static_cast<float>(parseInt(tokens[1])) : parseFloat(tokens[1])) < 0.0f) {
      report.warning("negative " + tokens[0] + " " + tokens[1] + " is replaced by the default");
    }
  }

  void checkLine(const TokenList& tokens, std::size_t line, const LineReport& report) {
    const KeywordShape* keyword = matchKeyword(tables.keywords, tokens, report);
    if (keyword == nullptr) return;
    // Key lines are checked for extra words with their key, whose length depends on its kind.
    if (keyword->word != "s") checkExtraWords(tokens, keyword->tokensNeeded, report);
    const SpecLineArgument* argument = argumentOf(tables.kindWord, keyword->word);
    if (argument == nullptr) return;
    switch (argument->argument) {
      case SpecArgument::image:
        if (keyword->word == "atttex") hasAttributeMapLine = true;
        checkPathInSceneFolder(tokens[1], report);
        assets.image(tokens[1], report);
        textureLines[argument->word] = {tokens[1], line};
        break;
      case SpecArgument::mesh:
        hasMeshLine = true;
        checkPathInSceneFolder(tokens[1], report);
        assets.mesh(tokens[1], report);
        meshLines.push_back({tokens[1], line});
        break;
      case SpecArgument::variable:
        selectVariable(tokens[1], report);
        break;
      case SpecArgument::key:
        checkKey(tokens, report);
        break;
      case SpecArgument::pixels:
        checkSize(tokens, true, report);
        sizes[argument->word] = parseInt(tokens[1]) < 0 ? defaultViewSize : parseInt(tokens[1]);
        break;
      case SpecArgument::distance:
        checkSize(tokens, false, report);
        break;
      case SpecArgument::number:
        checkNumber(tokens[1], report);
        break;
      case SpecArgument::boolean:
        checkBooleanWord(tokens[1], report);
        break;
    }
  }

  void finish(std::vector<Finding>& findings, const std::string& path) const {
    if (firstMaskedMaterialLine != 0 && !hasAttributeMapLine) {
      LineReport(findings, path, firstMaskedMaterialLine)
          .warning("the attribute map masks material x (emission from albedo) by its g channel and z (specular "
                   "intensity) by its r channel: without an 'atttex' line both masks are 0 and x and z have no "
                   "effect");
    }
    if (tables.needsMesh && !hasMeshLine) {
      LineReport(findings, path, 0)
          .error("no mesh line: without a mesh the " + std::string(tables.kindWord) + " kind is dropped");
    }
  }
};

}  // namespace

std::span<const SpecLineArgument> specLineArguments() { return specArguments; }

SpecFileOutcome checkSpecFile(const SpecFileTables& tables, const std::string& path, std::vector<Finding>& findings,
                              AssetChecks& assets) {
  SpecFileCheck check{tables, assets, 0, std::vector<bool>(tables.variableForms.size(), false)};
  std::string why;
  const bool read = readTextLines(
      path,
      [&](std::size_t line, const TokenList& tokens) { check.checkLine(tokens, line, LineReport(findings, path, line)); },
      why);
  if (!read) return {};
  check.finish(findings, path);
  // The reader loads the mesh of the last mesh line whose file gives one, then the last line of
  // each texture keyword.
  bool hasMesh = false;
  for (auto line = check.meshLines.rbegin(); line != check.meshLines.rend() && !hasMesh; ++line) {
    hasMesh = assets.loadMesh(line->path, LineReport(findings, path, line->line));
  }
  for (const SpecLineArgument& argument : specArguments) {
    const auto line = check.textureLines.find(argument.word);
    if (line != check.textureLines.end()) assets.loadImage(line->second.path, LineReport(findings, path, line->second.line));
  }
  const auto size = [&](std::string_view word) {
    const auto found = check.sizes.find(word);
    return found != check.sizes.end() ? found->second : defaultViewSize;
  };
  return {true, !tables.needsMesh || hasMesh, viewRequestOf(tables.view, tables.kindWord, size("w"), size("h"), size("dim"))};
}

}  // namespace glowmere
