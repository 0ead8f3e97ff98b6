#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

#include "app/help_sections.h"

namespace glowmere::manuals {

// A program's command line as its --help describes it: the CLI11 app with its options, and the
// texts below them. `bound` holds what the options are bound to, for as long as the app lives.
struct DescribedProgram {
  CLI::App app;
  HelpSections sections;
  std::shared_ptr<void> bound;
};

// Every installed program, described by its own command-line code.
std::vector<std::unique_ptr<DescribedProgram>> describePrograms();

}  // namespace glowmere::manuals
