/*
 * Maps a spec line's word to the kind of argument it takes. An entry tagged with a kind word
 * overrides the general entry for that word under that kind.
 */
#include "description/spec_arguments.h"

namespace glowmere {

namespace {

constexpr SpecLineArgument specArguments[] = {
    {"tex", SpecArgument::image},         {"atttex", SpecArgument::image},  {"normtex", SpecArgument::image},
    {"mesh", SpecArgument::mesh},         {"var", SpecArgument::variable},  {"s", SpecArgument::key},
    {"dim", SpecArgument::pixels},        {"w", SpecArgument::pixels},      {"h", SpecArgument::pixels},
    {"near", SpecArgument::distance},     {"far", SpecArgument::distance},  {"waterSpeed", SpecArgument::number},
    {"soundColor", SpecArgument::boolean},
    // A water surface's extents are lengths in world units, not a view's size in pixels.
    {"w", SpecArgument::distance, "WATER"}, {"h", SpecArgument::distance, "WATER"},
};

}  // namespace

std::span<const SpecLineArgument> specLineArguments() { return specArguments; }

// For example, ("WATER", "w") returns the distance entry as soon as it is reached. Another kind's
// "w" falls back to the general pixels entry. A word absent from the table gives null.
const SpecLineArgument* specArgumentOf(std::string_view kindWord, std::string_view word) {
  const SpecLineArgument* general = nullptr;
  for (const SpecLineArgument& argument : specArguments) {
    if (argument.word != word) continue;
    if (argument.kindWord == kindWord) return &argument;
    if (argument.kindWord.empty()) general = &argument;
  }
  return general;
}

}  // namespace glowmere
