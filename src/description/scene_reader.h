#pragma once

#include <span>
#include <string>

#include "description/scene_description.h"
#include "description/spec_kind.h"

namespace glowmere {

// Reads the scene file `rootFile` and the files it names, depth first, within the scene's limits,
// with `kinds` as the kinds its SPEC lines may name (in the order their words are compared): each
// scene file and each spec file is read once however many nodes name it. Paths are taken relative
// to the working directory. What a line gives that the player cannot use, or reads differently from
// how it looks, is a finding; a child line that names a file being read above it (which would
// never end), lies too deep or beyond the scene's nodes is not followed.
SceneDescription readSceneDescription(const std::string& rootFile, std::span<const SpecKind* const> kinds,
                                      const ReadingOptions& options = {});

// The sound colour file's keys and music file, with its findings added to `findings`.
SoundColorDescription readSoundColorDescription(const std::string& path, const ReadingOptions& options,
                                                std::vector<Finding>& findings);

// Reads the spec file of a kind line whose spec was not read, and adds what it finds.
void readKindLine(KindLine& kindLine, const ReadingOptions& options, std::vector<Finding>& findings);

// The finding at a SPEC line after the one that gave the node its kind.
Finding kindAlreadyGiven(const std::string& file, const KindLine& later, std::size_t givenAt);

// Whether a kind line's spec gives the kind what it needs before any file is loaded: a kind that
// needs a mesh is dropped when its spec names none (or the file cannot be read).
bool mayKeepKind(const KindLine& kindLine);

// The scene file keywords in the reader's test order, and the key form of each keyword whose lines
// are track keys.
std::span<const KeywordShape> sceneFileKeywords();
struct SceneKeyLine {
  std::string_view word;
  KeyForm form;
};
std::span<const SceneKeyLine> sceneFileKeyLines();

}  // namespace glowmere
