/*
 * Constructs and tears down scene nodes and runs the update-thread walk of the tree. updateTree
 * calls updateNode on a node before its children, so a child reads its parent's update-slot
 * matrices only after they were written this frame.
 */
#include "world/scene_node.h"

#include "core/frame_slots.h"

namespace glowmere {

SceneNode::SceneNode(const MatrixPair* parentWorldPair, const MatrixPair* parentInverseWorldPair)
    : parentWorld(parentWorldPair), parentInverseWorld(parentInverseWorldPair) {
  for (auto& slotEntries : drawEntries) {
    // Every entry points back at its node, so a draw list, which links entries, reaches each
    // entry's node.
    for (DrawListEntry& entry : slotEntries) entry.node = this;
  }
}

SceneNode::~SceneNode() {
  parentWorld = nullptr;
  parentInverseWorld = nullptr;
  if (kindData != nullptr && freeKind != nullptr) freeKind(kindData);
  kindData = nullptr;
  for (auto& child : children) child.reset();
}

void SceneNode::attachKind(const NodeKind& kind) {
  if (kindData != nullptr && freeKind != nullptr) freeKind(kindData);
  kindData = kind.data;
  updateKind = kind.update;
  renderKind = kind.render;
  freeKind = kind.free;
  shownFlag = kind.shown;
  localBounds = kind.localBounds;
  excludedViewId = kind.excludedViewId;
  sortByDistance = kind.sortByDistance;
}

void updateNode(SceneNode& node) {
  const int u = updateSlot;
  const float delta = updateDelta;
  buildNodeTransform(node.transform, delta);
  if (node.parentWorld != nullptr && node.parentInverseWorld != nullptr) {
    // World multiplies local by the parent's world; the inverse takes the inverses in reverse
    // order, as the inverse of a product does.
    node.world[u] = math::matrixMultiply(node.transform.local, (*node.parentWorld)[u]);
    node.inverseWorld[u] = math::matrixMultiply((*node.parentInverseWorld)[u], node.transform.localInverse);
  } else {
    node.world[u] = node.transform.local;
    node.inverseWorld[u] = node.transform.localInverse;
  }
  if (node.kindData != nullptr && node.updateKind != nullptr) {
    node.updateKind(node.kindData, delta, updateTime, node.world[u], node.inverseWorld[u]);
  }
}

void updateTree(SceneNode& node) {
  updateNode(node);
  for (auto& child : node.children) {
    if (child) updateTree(*child);
  }
}

}  // namespace glowmere
