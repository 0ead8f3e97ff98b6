#pragma once

#include <span>
#include <string>
#include <string_view>

#include "scene/keyword_tables.h"
#include "world/node_kind.h"

namespace glowmere {

struct SceneNode;

// Makes a node's kind from a spec file: creates the kind object, reads the file into it and
// returns it with the node fields the kind decides. A kind that cannot be used (its data is null)
// leaves the node without a kind.
using KindReader = NodeKind (*)(const std::string& specPath);

// The kind word of "SPEC" lines ("NODE", "EYE", ...) and the reader of that kind.
struct KindReaderEntry {
  std::string_view word;
  KindReader read;
};

// The kind readers that scene files are read with, in the order their words are compared. The
// engine installs its kinds once at start-up; until then "SPEC" lines make no kinds.
void setSceneKindReaders(std::span<const KindReaderEntry> readers);

// How far a scene's files may take it: how deep its nodes may nest (the root at depth 1) and how
// many nodes it may have in all (the root and every child line followed, whether or not its file
// opens). Both lie far beyond what a scene is made of, and keep files that name the next one down
// for ever, or name the same files many times over, from taking all the time, memory and stack
// there is. A child line beyond them is not read: the debugger output names the file and line of
// the first one (glowmere-check names them all).
inline constexpr int maxSceneDepth = 1000;
inline constexpr int maxSceneNodes = 10000;

// Reads the scene file into node and, after the whole file, its children's files into new child
// nodes, depth first, within the limits above. Returns false when node is null or the file cannot
// be opened; true otherwise.
bool readSceneFile(const std::string& path, SceneNode* node);

// The file as one name, whatever way it was written: how the readers recognise a file named again
// (a scene file among the files above it, an image or mesh file loaded before).
std::string sceneFileIdentity(const std::string& path);

// The keywords of scene files in the reader's test order, and the key form of each keyword whose
// lines are track keys.
std::span<const KeywordShape> sceneFileKeywords();
struct SceneKeyLine {
  std::string_view word;
  KeyForm form;
};
std::span<const SceneKeyLine> sceneFileKeyLines();

}  // namespace glowmere
