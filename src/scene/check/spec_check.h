#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/check/finding.h"
#include "scene/keyword_tables.h"
#include "scene/scene_memory.h"

namespace glowmere {

// What the lines of spec files give, where there is more to check than the reader's table says:
// a file, a variable name, a key, a number of pixels (a whole number, negative ones replaced), a
// distance (a number, negative ones replaced), any number, a boolean word.
enum class SpecArgument { image, mesh, variable, key, pixels, distance, number, boolean };

// `kindWord` empty: the word means the same in every spec file kind that has it; otherwise the
// entry holds in that kind's files only, before the general one.
struct SpecLineArgument {
  std::string_view word;
  SpecArgument argument;
  std::string_view kindWord = {};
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
