#include "scene/check/spec_check.h"

#include <algorithm>
#include <map>

#include "formats/text_reader.h"
#include "scene/check/asset_check.h"
#include "scene/check/line_check.h"

namespace glowmere {

namespace {

constexpr SpecLineArgument specArguments[] = {
    {"tex", SpecArgument::image},         {"atttex", SpecArgument::image},  {"normtex", SpecArgument::image},
    {"mesh", SpecArgument::mesh},         {"var", SpecArgument::variable},  {"s", SpecArgument::key},
    {"dim", SpecArgument::nonNegative},   {"w", SpecArgument::nonNegative}, {"h", SpecArgument::nonNegative},
    {"near", SpecArgument::nonNegative},  {"far", SpecArgument::nonNegative},
    {"soundColor", SpecArgument::boolean},
};

const SpecLineArgument* argumentOf(std::string_view word) {
  for (const SpecLineArgument& argument : specArguments) {
    if (argument.word == word) return &argument;
  }
  return nullptr;
}

std::string listOf(std::span<const std::string_view> words) {
  std::string list;
  for (std::string_view word : words) list += (list.empty() ? "" : ", ") + std::string(word);
  return list;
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

  void checkLine(const TokenList& tokens, std::size_t line, const LineReport& report) {
    const KeywordShape* keyword = matchKeyword(tables.keywords, tokens, report);
    if (keyword == nullptr) return;
    const SpecLineArgument* argument = argumentOf(keyword->word);
    if (argument == nullptr) return;
    switch (argument->argument) {
      case SpecArgument::image:
        assets.image(tokens[1], report);
        textureLines[argument->word] = {tokens[1], line};
        break;
      case SpecArgument::mesh:
        hasMeshLine = true;
        assets.mesh(tokens[1], report);
        meshLines.push_back({tokens[1], line});
        break;
      case SpecArgument::variable:
        selectVariable(tokens[1], report);
        break;
      case SpecArgument::key: {
        bool hasKey = trackHasKey[variable];
        checkKeyLine(tables.variableForms[variable], tokens, hasKey, report);
        trackHasKey[variable] = hasKey;
        break;
      }
      case SpecArgument::nonNegative:
        if (parseFloat(tokens[1]) < 0.0f) {
          report.warning("negative " + tokens[0] + " " + tokens[1] + " is replaced by the default");
        }
        sizes[argument->word] = parseInt(tokens[1]) < 0 ? defaultViewSize : parseInt(tokens[1]);
        break;
      case SpecArgument::boolean:
        checkBooleanWord(tokens[1], report);
        break;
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
  if (tables.needsMesh && !check.hasMeshLine) {
    LineReport(findings, path, 0)
        .error("no mesh line: without a mesh the " + std::string(tables.kindWord) + " kind is dropped");
  }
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
