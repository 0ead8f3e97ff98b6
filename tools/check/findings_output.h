#pragma once

#include <span>
#include <string>

#include "scene/check/finding.h"

namespace glowmere::check {

// One "file:line: error|warning: message" line per finding.
std::string findingsAsText(std::span<const Finding> findings);

// {"findings": [{"file", "line" (null for a whole file), "severity", "message"}...], "errors",
// "warnings"}.
std::string findingsAsJson(std::span<const Finding> findings);

}  // namespace glowmere::check
