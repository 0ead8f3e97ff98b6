#include "scene/check/spec_check.h"

#include <algorithm>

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

struct SpecFileCheck {
  const SpecFileTables& tables;
  std::size_t variable = 0;
  std::vector<bool> trackHasKey;
  bool hasMeshLine = false;
  bool hasMesh = false;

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

  void checkLine(const TokenList& tokens, const LineReport& report) {
    const KeywordShape* keyword = matchKeyword(tables.keywords, tokens, report);
    if (keyword == nullptr) return;
    const SpecLineArgument* argument = argumentOf(keyword->word);
    if (argument == nullptr) return;
    switch (argument->argument) {
      case SpecArgument::image:
        checkImageFile(tokens[1], report);
        break;
      case SpecArgument::mesh:
        hasMeshLine = true;
        if (checkMeshFile(tokens[1], report)) hasMesh = true;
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
        break;
      case SpecArgument::boolean:
        checkBooleanWord(tokens[1], report);
        break;
    }
  }
};

}  // namespace

std::span<const SpecLineArgument> specLineArguments() { return specArguments; }

SpecFileOutcome checkSpecFile(const SpecFileTables& tables, const std::string& path, std::vector<Finding>& findings) {
  SpecFileCheck check{tables, 0, std::vector<bool>(tables.variableForms.size(), false)};
  std::string why;
  const bool read = readTextLines(
      path, [&](std::size_t line, const TokenList& tokens) { check.checkLine(tokens, LineReport(findings, path, line)); },
      why);
  if (!read) return {};
  if (tables.needsMesh && !check.hasMeshLine) {
    LineReport(findings, path, 0)
        .error("no mesh line: without a mesh the " + std::string(tables.kindWord) + " kind is dropped");
  }
  return {true, !tables.needsMesh || check.hasMesh};
}

}  // namespace glowmere
