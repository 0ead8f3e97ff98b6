#pragma once

#include <string>
#include <vector>

#include "world/scene_node.h"

namespace glowmere::inspect {

// One node of the tree with where it came from.
struct ListedNode {
  const SceneNode* node = nullptr;
  std::string file;     // the scene file it was read from
  int parent = -1;      // index of the parent in the listing; -1 for the root
  int childIndex = -1;  // its entry in the parent's children; -1 for the root
};

// The nodes of the tree in depth-first pre-order, children in entry order, empty entries skipped:
// the order in which the scene files were read. A child's file is the path of the parent file's
// "child" line with the same index, as the scene reader assigns the entries.
std::vector<ListedNode> listNodes(const SceneNode& root, const std::string& rootFile);

}  // namespace glowmere::inspect
