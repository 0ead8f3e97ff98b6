#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace glowmere::manuals {

// A bash completion script for the program the app describes, for
// share/bash-completion/completions/<program>: a word starting with "-" completes to its options;
// the value of an option whose value names a folder (DIR) completes to folders, one that names a
// file (FILE) to files, any other value to nothing; other words complete to folders (SCENE_DIR),
// and every word after "--" to files (arguments passed on, such as glowmere-capture's to ffmpeg).
// Needs only bash itself.
std::string bashCompletion(const CLI::App& app);

}  // namespace glowmere::manuals
