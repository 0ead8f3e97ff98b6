#pragma once

#include <span>
#include <string>

#include "description/finding.h"
#include "scene/check/data_file_check.h"

namespace glowmere::check {

// One "file:line: error|warning: message" line per finding.
std::string findingsAsText(std::span<const Finding> findings);

// {"findings": [{"file", "line" (null for a whole file), "severity", "message"}...], "errors",
// "warnings", "dataFiles": {"dataFolder" (null for none), "sceneFolder", "programData", "missing"}},
// the last lists naming where each shader file and frame texture comes from. A file name or
// message that is not UTF-8 is printed escaped (escapedUtf8).
std::string findingsAsJson(std::span<const Finding> findings, const DataFileSources& dataFiles);

}  // namespace glowmere::check
