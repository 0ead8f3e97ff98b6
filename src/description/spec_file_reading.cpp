#include <algorithm>
#include <map>

#include "anim/value_track.h"
#include "description/line_check.h"
#include "description/spec_arguments.h"
#include "description/spec_kind.h"
#include "formats/text_reader.h"

namespace glowmere {

namespace {

std::string listOf(std::span<const std::string_view> words) {
  std::string list;
  for (std::string_view word : words) list += (list.empty() ? "" : ", ") + std::string(word);
  return list;
}

bool hasKeyword(const SpecFileTables& tables, std::string_view word) {
  return std::any_of(tables.keywords.begin(), tables.keywords.end(),
                     [&](const KeywordShape& keyword) { return keyword.word == word; });
}

// What the lines of one spec file have said so far, for the findings about the file as a whole.
struct SpecLinesSeen {
  const SpecFileTables& tables;
  const ReadingOptions& options;
  std::size_t variable = 0;
  std::vector<bool> trackHasKey;
  bool hasMeshLine = false;
  bool hasAttributeMapLine = false;
  // The first "material" key whose emission (x) or specular intensity (z) is not zero.
  std::size_t firstMaskedMaterialLine = 0;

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

  void checkLine(const KeywordShape& keyword, const TokenList& tokens, const LineReport& report) {
    // Key lines are checked for extra words with their key, whose length depends on its kind.
    if (keyword.word != "s") checkExtraWords(tokens, keyword.tokensNeeded, report);
    const SpecLineArgument* argument = specArgumentOf(tables.kindWord, keyword.word);
    if (argument == nullptr) return;
    switch (argument->argument) {
      case SpecArgument::image:
        if (keyword.word == "atttex") hasAttributeMapLine = true;
        checkPathInSceneFolder(tokens[1], report);
        if (options.observer != nullptr) options.observer->imageLine(tokens[1], report);
        break;
      case SpecArgument::mesh:
        hasMeshLine = true;
        checkPathInSceneFolder(tokens[1], report);
        if (options.observer != nullptr) options.observer->meshLine(tokens[1], report);
        break;
      case SpecArgument::variable:
        selectVariable(tokens[1], report);
        break;
      case SpecArgument::key:
        checkKey(tokens, report);
        break;
      case SpecArgument::pixels:
        checkSize(tokens, true, report);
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

bool SpecFileReading::readLines(const std::string& path, const SpecFileTables& tables, const ApplyLine& apply) {
  // Findings about the lines are kept apart until the whole file has been read: a file that cannot
  // be read says nothing about its lines.
  std::vector<Finding> lineFindings;
  SpecLinesSeen seen{tables, options_, 0, std::vector<bool>(tables.variableForms.size(), false)};
  const auto onLine = [&](std::size_t line, const TokenList& tokens) {
    const LineReport report(lineFindings, path, line);
    const KeywordShape* keyword = matchKeyword(tables.keywords, tokens, report);
    if (keyword == nullptr) return;
    seen.checkLine(*keyword, tokens, report);
    apply(static_cast<std::size_t>(keyword - tables.keywords.data()), tokens, line);
  };
  const bool read = readTextLinesOf(path, options_.tellUser, onLine, why_);
  if (!read) return false;
  seen.finish(lineFindings, path);
  findings_.insert(findings_.end(), lineFindings.begin(), lineFindings.end());
  return true;
}

}  // namespace glowmere
