#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "app/help_sections.h"

namespace glowmere::manuals {

// The roff text of a section-1 manual page for the program the app describes: NAME (its name and
// the sections' summary), SYNOPSIS and OPTIONS from its options, DESCRIPTION from its description,
// then EXIT STATUS, ENVIRONMENT, FILES and NOTES from the sections that have rows or text.
// `source` is the page's footer, such as "Glowmere 0.1".
std::string manualPage(const CLI::App& app, const HelpSections& sections, const std::string& source);

// Text as roff prints it as it stands: backslashes and hyphens escaped, and no line beginning with
// a control character.
std::string roffText(const std::string& text);

}  // namespace glowmere::manuals
