#include "described_programs.h"

#include "app/command_line.h"
#include "capture_options.h"
#include "check_options.h"
#include "inspect_options.h"
#include "new_options.h"

namespace glowmere::manuals {

namespace {

// Describes a program with the function its own command line uses, on values of type `Bound`.
template <typename Bound, typename Describe>
std::unique_ptr<DescribedProgram> described(Describe describe, HelpSections sections) {
  auto program = std::make_unique<DescribedProgram>();
  auto bound = std::make_shared<Bound>();
  describe(program->app, *bound);
  program->sections = std::move(sections);
  program->bound = std::move(bound);
  return program;
}

struct CaptureBound {
  capture::CaptureOptions options;
  capture::CaptureOptionTexts texts;
};

}  // namespace

// A program joins the manual pages and the completion with one row here, from the function that
// describes its CLI11 app and its help sections, and its options library in CMakeLists.txt.
std::vector<std::unique_ptr<DescribedProgram>> describePrograms() {
  std::vector<std::unique_ptr<DescribedProgram>> programs;
  programs.push_back(described<PlayerArguments>(describePlayerCommandLine, playerHelpSections()));
  programs.push_back(described<check::CheckOptions>(check::describeCheckCommandLine, check::checkHelpSections()));
  programs.push_back(
      described<inspect::InspectArguments>(inspect::describeInspectCommandLine, inspect::inspectHelpSections()));
  programs.push_back(described<CaptureBound>(
      [](CLI::App& app, CaptureBound& bound) { capture::describeCaptureCommandLine(app, bound.options, bound.texts); },
      capture::captureHelpSections()));
  programs.push_back(described<std::string>(newscene::describeNewCommandLine, newscene::newHelpSections()));
  return programs;
}

}  // namespace glowmere::manuals
