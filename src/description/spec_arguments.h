#pragma once

#include <span>
#include <string_view>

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

// The argument of the keyword in a file of that kind; null when it has none to check.
const SpecLineArgument* specArgumentOf(std::string_view kindWord, std::string_view word);

}  // namespace glowmere
