#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/check/finding.h"
#include "scene/keyword_tables.h"
#include "scene/scene_memory.h"

namespace glowmere {

// What the lines of spec files give, where there is more to check than the reader's table says.
enum class SpecArgument { image, mesh, variable, key, nonNegative, boolean };

struct SpecLineArgument {
  std::string_view word;
  SpecArgument argument;
};

// The spec keywords whose argument is checked; words of every spec file kind.
std::span<const SpecLineArgument> specLineArguments();

// What checking a spec file found out for its node.
struct SpecFileOutcome {
  bool read = false;       // the file could be read
  bool keepsKind = false;  // the player keeps the kind (it has the mesh it needs)
  ViewRequest view;        // the view the kind makes, if it makes one (tables.makesView())
};

class AssetChecks;

// Checks a spec file of the kind the tables describe, line by line, as its reader reads it, its
// image and mesh files, and whether the kind has the mesh it needs; loads the files of the lines
// that count as the reader does (into the budget of `assets`). A file that cannot be read is not
// reported here.
SpecFileOutcome checkSpecFile(const SpecFileTables& tables, const std::string& path, std::vector<Finding>& findings,
                              AssetChecks& assets);

}  // namespace glowmere
