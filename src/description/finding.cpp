/*
 * Turns findings into text lines and tells whether a list holds an error.
 */
#include "description/finding.h"

namespace glowmere {

const char* severityWord(Severity severity) { return severity == Severity::error ? "error" : "warning"; }

std::string formatFinding(const Finding& finding) {
  std::string text = finding.file;
  if (finding.line > 0) text += ":" + std::to_string(finding.line);
  return text + ": " + severityWord(finding.severity) + ": " + finding.message;
}

bool hasErrors(std::span<const Finding> findings) {
  for (const Finding& finding : findings) {
    if (finding.severity == Severity::error) return true;
  }
  return false;
}

}  // namespace glowmere
