/*
 * Turns checker findings into text, one formatted line each, or into an indented JSON report that
 * also counts errors and warnings and says where the data files come from.
 */
#include "findings_output.h"

#include <nlohmann/json.hpp>

#include "formats/utf8_text.h"

namespace glowmere::check {

std::string findingsAsText(std::span<const Finding> findings) {
  std::string text;
  for (const Finding& finding : findings) text += formatFinding(finding) + "\n";
  return text;
}

std::string findingsAsJson(std::span<const Finding> findings, const DataFileSources& dataFiles) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  int errors = 0;
  for (const Finding& finding : findings) {
    // Errors are counted here, and every other finding counts as a warning in the totals below.
    if (finding.severity == Severity::error) ++errors;
    // File names are any bytes; JSON holds only UTF-8 text.
    list.push_back({{"file", escapedUtf8(finding.file)},
                    {"line", finding.line > 0 ? Json(finding.line) : Json(nullptr)},
                    {"severity", severityWord(finding.severity)},
                    {"message", escapedUtf8(finding.message)}});
  }
  const Json report{{"findings", std::move(list)},
                    {"errors", errors},
                    {"warnings", static_cast<int>(findings.size()) - errors},
                    {"dataFiles",
                     {{"dataFolder", dataFiles.dataFolder.empty() ? Json(nullptr) : Json(escapedUtf8(dataFiles.dataFolder.string()))},
                      {"sceneFolder", dataFiles.sceneFolder},
                      {"programData", dataFiles.programData},
                      {"missing", dataFiles.missing}}}};
  // Indented by two spaces and ended with a newline, so it prints as a complete line.
  return report.dump(2) + "\n";
}

}  // namespace glowmere::check
