#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "math_test_support.h"
#include "world/scene_node.h"

namespace glowmere {
namespace {

using namespace math;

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
  void TearDown() override {
    updateSlot = 0;
    renderSlot = 1;
    updateDelta = 0.0f;
    updateTime = 0.0f;
  }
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

TEST_F(NodeUpdate, ChildCombinesWithItsParentOfTheSameFrame) {
  SceneNode parent;
  addKey1(parent.transform.rotationY, 0, 0.7f);
  addKey3(parent.transform.translation, 0, {0, 2, 5});
  parent.children[3] = std::make_unique<SceneNode>(&parent.world, &parent.inverseWorld);
  SceneNode& child = *parent.children[3];
  addKey1(child.transform.scale, 0, 0.5f);
  addKey1(child.transform.rotationX, 0, -1.2f);
  addKey1(child.transform.rotationZ, 0, 0.3f);
  addKey3(child.transform.translation, 0, {4, 0, -1});
  updateTree(parent);
  expectNear(child.world[1], matrixMultiply(child.transform.local, parent.world[1]));
  expectNear(matrixMultiply(child.inverseWorld[1], child.world[1]), matrixIdentity(), 1e-5f);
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
