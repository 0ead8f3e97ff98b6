#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "description/scene_description.h"
#include "formats/bounding_volume.h"
#include "platform/math/matrix.h"
#include "world/node_kind.h"
#include "world/node_transform.h"

namespace glowmere {

// View ids run from 0 to 14: a node has one draw-list entry per view and slot.
inline constexpr int maxViews = 15;

struct SceneNode;

// A node's place in one view's draw list for one slot.
struct DrawListEntry {
  float sortKey = 0.0f;
  SceneNode* node = nullptr;
  DrawListEntry* next = nullptr;
  // In a cube view's list: bit f set when the node may show up in face f. Written and read by the
  // main thread while the entry's slot is the render slot.
  uint8_t cubeFaces = 0;
};

// One node of the scene tree: an animated local transform, world matrices for both frame slots,
// an optional kind, its draw-list entries and bounds, and up to 15 children it owns.
struct SceneNode {
  using MatrixPair = math::Matrix[2];

  // A root node has no parent matrices; a child refers to its parent's world and inverse-world pairs.
  explicit SceneNode(const MatrixPair* parentWorld = nullptr, const MatrixPair* parentInverseWorld = nullptr);
  // Frees the kind object, then the children in entry order.
  ~SceneNode();
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  // Gives the node its kind, freeing any kind it had before.
  void attachKind(const NodeKind& kind);

  std::array<std::unique_ptr<SceneNode>, maxChildren> children;
  DrawListEntry drawEntries[2][maxViews];
  void* kindData = nullptr;
  KindCallback updateKind = nullptr;
  KindDrawCallback renderKind = nullptr;
  FreeKindCallback freeKind = nullptr;
  BoundingVolume worldBounds;
  const BoundingVolume* localBounds = nullptr;
  const MatrixPair* parentWorld = nullptr;
  const MatrixPair* parentInverseWorld = nullptr;
  NodeTransform transform;
  MatrixPair world = {math::matrixIdentity(), math::matrixIdentity()};
  MatrixPair inverseWorld = {math::matrixIdentity(), math::matrixIdentity()};
  const uint8_t* shownFlag = nullptr;
  uint8_t sortByDistance = 1;
  int32_t excludedViewId = -1;
};

// One node's per-frame work on the update thread: transform, world matrices of the update slot,
// then the kind's update.
void updateNode(SceneNode& node);
// The node, then each child in entry order, parents before children.
void updateTree(SceneNode& node);

}  // namespace glowmere
