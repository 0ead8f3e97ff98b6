#pragma once

#include <span>
#include <string_view>

#include "scene/scene_file_reader.h"

namespace glowmere {

// Installs the six node kinds ("NODE", "EYE", "LIGHT", "POINTLIGHT", "WATER", "ENV") as the kinds
// that scene files' SPEC lines make. The geometry kinds take their effects from effectSet.
void installNodeKinds();

// The kind words of SPEC lines, in the order the scene reader compares them.
std::span<const KindReaderEntry> nodeKindReaders();

// Whether a SPEC line's word names one of those kinds.
bool isNodeKindWord(std::string_view word);

}  // namespace glowmere
