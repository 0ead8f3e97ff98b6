#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../support/math_test_support.h"
#include "app/engine_state.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "world/scene_node.h"

namespace glowmere {
namespace {

using namespace math;

constexpr float quarterTurn = std::numbers::pi_v<float> / 2.0f;

void addKey3(Vec3Track& track, float duration, Vec3 value) { addKey(track, TrackKey{KeyJump, duration}, value); }
void addKey1(ScalarTrack& track, float duration, float value) { addKey(track, TrackKey{KeyJump, duration}, value); }

class NodeUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    updateSlot = 1;
    renderSlot = 0;
    updateDelta = 0.5f;
    updateTime = 3.0f;
  }
  void TearDown() override { resetEngineState(); }
};

TEST_F(NodeUpdate, NodeWithoutKeysStaysAtIdentity) {
  SceneNode root;
  updateTree(root);
  expectNear(root.world[1], matrixIdentity());
  expectNear(root.inverseWorld[1], matrixIdentity());
  expectNear(root.world[0], matrixIdentity());
}

TEST_F(NodeUpdate, ScaleThenTranslate) {
  SceneNode node;
  addKey1(node.transform.scale, 0, 2.0f);
  addKey3(node.transform.translation, 0, {1, 0, 0});
  updateNode(node);
  expectNear(vec3TransformCoord({1, 0, 0}, node.world[1]), {3, 0, 0});
  expectNear(vec3TransformCoord({3, 0, 0}, node.inverseWorld[1]), {1, 0, 0});
}

// A point is scaled, turned about X, then Y, then Z, then moved. Worked by hand with quarter
// turns, which take (row vectors, left-handed) about X: y to z and z to -y; about Y: x to -z and
// z to x; about Z: x to y and y to -x. Scale 2, quarter turns about all three axes, moved by
// (10, 20, 30):
//   (1, 0, 0) -> (2, 0, 0) -> X: (2, 0, 0)  -> Y: (0, 0, -2) -> Z: (0, 0, -2) -> (10, 20, 28)
//   (0, 1, 0) -> (0, 2, 0) -> X: (0, 0, 2)  -> Y: (2, 0, 0)  -> Z: (0, 2, 0)  -> (10, 22, 30)
//   (0, 0, 1) -> (0, 0, 2) -> X: (0, -2, 0) -> Y: (0, -2, 0) -> Z: (2, 0, 0)  -> (12, 20, 30)
// Any other order of the turns, or the move before them or the scale after it, lands elsewhere.
TEST_F(NodeUpdate, LocalTransformScalesThenTurnsAboutXYZThenMoves) {
  SceneNode node;
  addKey1(node.transform.scale, 0, 2.0f);
  addKey1(node.transform.rotationX, 0, quarterTurn);
  addKey1(node.transform.rotationY, 0, quarterTurn);
  addKey1(node.transform.rotationZ, 0, quarterTurn);
  addKey3(node.transform.translation, 0, {10, 20, 30});
  updateNode(node);
  struct Case {
    Vec3 local, world;
  };
  const Case cases[] = {{{0, 0, 0}, {10, 20, 30}},
                        {{1, 0, 0}, {10, 20, 28}},
                        {{0, 1, 0}, {10, 22, 30}},
                        {{0, 0, 1}, {12, 20, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "local (" << c.local.x << ", " << c.local.y << ", " << c.local.z << ")");
    expectNear(vec3TransformCoord(c.local, node.world[1]), c.world, 1e-4f);
    expectNear(vec3TransformCoord(c.world, node.inverseWorld[1]), c.local, 1e-5f);
  }
}

// The child's local transform, then its parent's, both of the same frame. Parent: a quarter turn
// about Y (x to -z, z to x), moved by (0, 2, 5). Child: scale 0.5, a quarter turn about Z (x to
// y), moved by (4, 0, -1).
//   (0, 0, 0) -> child (4, 0, -1)                               -> parent (-1, 0, -4) -> (-1, 2, 1)
//   (2, 0, 0) -> (1, 0, 0) -> Z: (0, 1, 0) -> child (4, 1, -1)  -> parent (-1, 1, -4) -> (-1, 3, 1)
//   (0, 0, 2) -> (0, 0, 1) -> Z: (0, 0, 1) -> child (4, 0, 0)   -> parent (0, 0, -4)  -> (0, 2, 1)
TEST_F(NodeUpdate, ChildCombinesWithItsParentOfTheSameFrame) {
  SceneNode parent;
  addKey1(parent.transform.rotationY, 0, quarterTurn);
  addKey3(parent.transform.translation, 0, {0, 2, 5});
  parent.children[3] = std::make_unique<SceneNode>(&parent.world, &parent.inverseWorld);
  SceneNode& child = *parent.children[3];
  addKey1(child.transform.scale, 0, 0.5f);
  addKey1(child.transform.rotationZ, 0, quarterTurn);
  addKey3(child.transform.translation, 0, {4, 0, -1});
  updateTree(parent);
  struct Case {
    Vec3 local, world;
  };
  const Case cases[] = {{{0, 0, 0}, {-1, 2, 1}}, {{2, 0, 0}, {-1, 3, 1}}, {{0, 0, 2}, {0, 2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "local (" << c.local.x << ", " << c.local.y << ", " << c.local.z << ")");
    expectNear(vec3TransformCoord(c.local, child.world[1]), c.world, 1e-4f);
    expectNear(vec3TransformCoord(c.world, child.inverseWorld[1]), c.local, 1e-4f);
  }
  expectNear(child.world[0], matrixIdentity());  // the render slot is untouched
}

TEST_F(NodeUpdate, LookAtModePlacesTheNodeAtTheEyeAndPausesTheOtherTracks) {
  SceneNode node;
  node.transform.lookAtMode = true;
  addKey3(node.transform.eye, 0, {0, 4, -12});
  addKey3(node.transform.at, 0, {0, 1, 0});
  addKey3(node.transform.up, 0, {0, 1, 0});
  addKey1(node.transform.rotationY, 1, 0.0f);
  updateNode(node);
  expectNear(vec3TransformCoord({0, 0, 0}, node.world[1]), {0, 4, -12}, 1e-4f);
  // The node looks along its +z axis towards the point looked at.
  const Vec3 ahead = vec3TransformCoord({0, 0, 1}, node.world[1]) - Vec3{0, 4, -12};
  expectNear(ahead, normalize(Vec3{0, -3, 12}), 1e-4f);
  EXPECT_EQ(node.transform.rotationY.elapsed, 0.0f);
  EXPECT_EQ(node.transform.eye.elapsed, 0.5f);
}

TEST_F(NodeUpdate, ScaleZeroKeepsTheInverseFinite) {
  SceneNode node;
  addKey1(node.transform.scale, 0, 0.0f);
  updateNode(node);
  for (const auto& row : node.transform.localInverse.m) {
    for (float v : row) EXPECT_TRUE(std::isfinite(v));
  }
}

// A kind that records what happens to it.
struct RecordingKind {
  uint8_t shown = 1;
  std::string name;
  std::vector<std::string>* log;
};

int32_t recordUpdate(void* data, float delta, float total, const Matrix& world, const Matrix&) {
  auto* kind = static_cast<RecordingKind*>(data);
  kind->log->push_back("update " + kind->name + " " + std::to_string(delta) + " " + std::to_string(total) +
                       " x=" + std::to_string(world.m[3][0]));
  return 0;
}
void recordFree(void* data) {
  auto* kind = static_cast<RecordingKind*>(data);
  kind->log->push_back("free " + kind->name);
  delete kind;
}

NodeKind recordingKind(const std::string& name, std::vector<std::string>& log) {
  auto* kind = new RecordingKind{1, name, &log};
  NodeKind nodeKind;
  nodeKind.data = kind;
  nodeKind.update = recordUpdate;
  nodeKind.free = recordFree;
  nodeKind.shown = &kind->shown;
  return nodeKind;
}

TEST_F(NodeUpdate, KindsAreUpdatedParentFirstAndFreedWithTheirNodes) {
  std::vector<std::string> log;
  {
    SceneNode root;
    root.attachKind(recordingKind("root", log));
    addKey3(root.transform.translation, 0, {2, 0, 0});
    for (int entry : {4, 1}) {
      root.children[entry] = std::make_unique<SceneNode>(&root.world, &root.inverseWorld);
      root.children[entry]->attachKind(recordingKind("child" + std::to_string(entry), log));
    }
    updateTree(root);
    EXPECT_EQ(root.shownFlag, &static_cast<RecordingKind*>(root.kindData)->shown);
  }
  const std::vector<std::string> expected = {
      "update root 0.500000 3.000000 x=2.000000",   "update child1 0.500000 3.000000 x=2.000000",
      "update child4 0.500000 3.000000 x=2.000000", "free root",
      "free child1",                                "free child4"};
  EXPECT_EQ(log, expected);
}

TEST_F(NodeUpdate, AttachingASecondKindFreesTheFirst) {
  std::vector<std::string> log;
  SceneNode node;
  node.attachKind(recordingKind("first", log));
  node.attachKind(recordingKind("second", log));
  EXPECT_EQ(log, (std::vector<std::string>{"free first"}));
  EXPECT_EQ(static_cast<RecordingKind*>(node.kindData)->name, "second");
}

TEST(SceneNodeConstruction, DrawEntriesBelongToTheNode) {
  SceneNode node;
  for (const auto& slotEntries : node.drawEntries) {
    for (const DrawListEntry& entry : slotEntries) {
      EXPECT_EQ(entry.node, &node);
      EXPECT_EQ(entry.next, nullptr);
      EXPECT_EQ(entry.sortKey, 0.0f);
    }
  }
  EXPECT_EQ(node.excludedViewId, -1);
  EXPECT_EQ(node.sortByDistance, 1);
  EXPECT_EQ(node.localBounds, nullptr);
  EXPECT_EQ(node.transform.scale.value[0], 1.0f);
}

}  // namespace
}  // namespace glowmere
