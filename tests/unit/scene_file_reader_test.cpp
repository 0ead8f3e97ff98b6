#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/math_test_support.h"
#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "app/engine_state.h"
#include "core/frame_slots.h"
#include "scene/scene_file_reader.h"
#include "world/scene_node.h"

namespace glowmere {
namespace {

using namespace math;

// Kind objects made by the test's kind readers, so that order and freeing can be checked.
struct TestKind {
  uint8_t shown = 1;
  std::string word;
  std::string specPath;
};
std::vector<std::string> kindLog;

void freeTestKind(void* data) {
  auto* kind = static_cast<TestKind*>(data);
  kindLog.push_back("free " + kind->specPath);
  delete kind;
}

template <const char* Word>
NodeKind makeTestKind(const std::string& specPath) {
  kindLog.push_back(std::string(Word) + " " + specPath);
  auto* kind = new TestKind{1, Word, specPath};
  NodeKind nodeKind;
  nodeKind.data = kind;
  nodeKind.free = freeTestKind;
  nodeKind.shown = &kind->shown;
  nodeKind.excludedViewId = 7;
  return nodeKind;
}

constexpr char nodeWord[] = "NODE";
constexpr char eyeWord[] = "EYE";
constexpr KindReaderEntry testKinds[] = {{"NODE", makeTestKind<nodeWord>}, {"EYE", makeTestKind<eyeWord>}};

// Runs each test in a fresh working directory, since scene files name paths relative to it.
class SceneFileReader : public ::testing::Test {
 protected:
  void SetUp() override {
    inFolder_.emplace(folder_.root());
    kindLog.clear();
    setSceneKindReaders(testKinds);
  }
  void TearDown() override {
    setSceneKindReaders({});
    inFolder_.reset();
  }
  void write(const std::string& path, const std::string& text) { folder_.write(path, text); }

  TempFolder folder_;
  std::optional<InFolder> inFolder_;
};

int childCount(const SceneNode& node) {
  int count = 0;
  for (const auto& child : node.children) count += child ? 1 : 0;
  return count;
}

TEST_F(SceneFileReader, EmptyFileGivesAPlainNode) {
  write("scene/root.txt", "");
  SceneNode root;
  EXPECT_TRUE(readSceneFile("scene/root.txt", &root));
  expectNear(root.transform.local, matrixIdentity());
  expectNear(root.transform.localInverse, matrixIdentity());
  EXPECT_EQ(root.kindData, nullptr);
  EXPECT_EQ(childCount(root), 0);
}

TEST_F(SceneFileReader, MissingFileOrNodeFails) {
  SceneNode root;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(readSceneFile("scene/nothing.txt", &root));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no such file"), std::string::npos);
  write("scene/root.txt", "");
  EXPECT_FALSE(readSceneFile("scene/root.txt", nullptr));
}

TEST_F(SceneFileReader, StaticMatrixHoldsUntilTheFirstUpdate) {
  write("scene/root.txt",
        "mx 1 0 0 5\n"
        "my 0 2 0 0\n"
        "mz 0 0 1 -1\n");
  SceneNode root;
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  expectNear(vec3TransformCoord({1, 1, 1}, root.transform.local), {6, 2, 0});
  expectNear(vec3TransformCoord({6, 2, 0}, root.transform.localInverse), {1, 1, 1});
  EXPECT_EQ(root.transform.local.m[0][3], 0.0f);
  EXPECT_EQ(root.transform.local.m[3][3], 1.0f);
}

TEST_F(SceneFileReader, TransformKeysFillTheirTracks) {
  write("scene/root.txt",
        "rx J 0 0.5\n"
        "ry I 8 1\n"
        "rz SO 0.25\n"
        "scale J 0 3\n"
        "t J 0 0 0 5\n"
        "t I 2 1\n"  // too few tokens for a vector key
        "pos J 0 0 4 -12\n"
        "at J 0 0 1 0\n"
        "up J 0 0 1 0\n"
        "CameraMatrix\n");
  SceneNode root;
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  const NodeTransform& t = root.transform;
  EXPECT_EQ(t.rotationX.value[0], 1.5707964f);
  EXPECT_EQ(t.rotationY.values.at(0), 3.1415927f);
  EXPECT_TRUE(t.rotationZ.soundDriven);
  EXPECT_EQ(t.rotationZ.soundFactor, static_cast<float>(0.25 * 3.1415927410125732));
  EXPECT_EQ(t.scale.value[1], 3.0f);
  EXPECT_EQ(t.translation.keys.size(), 1u);
  EXPECT_EQ(t.translation.value[0].z, 5.0f);
  EXPECT_EQ(t.eye.value[0].y, 4.0f);
  EXPECT_EQ(t.at.value[0].y, 1.0f);
  EXPECT_EQ(t.up.value[0].y, 1.0f);
  EXPECT_TRUE(t.lookAtMode);
}

TEST_F(SceneFileReader, SpecLinesMakeKindsOfKnownWordsOnly) {
  write("scene/lower.txt", "SPEC node scene/mesh.txt\nSPEC LAMP scene/lamp.txt\nSPEC NODE\n");
  SceneNode lower;
  ASSERT_TRUE(readSceneFile("scene/lower.txt", &lower));
  EXPECT_EQ(lower.kindData, nullptr);
  EXPECT_TRUE(kindLog.empty());

  write("scene/eye.txt", "SPEC EYE scene/eye_spec.txt\n");
  SceneNode eye;
  ASSERT_TRUE(readSceneFile("scene/eye.txt", &eye));
  ASSERT_NE(eye.kindData, nullptr);
  EXPECT_EQ(static_cast<TestKind*>(eye.kindData)->word, "EYE");
  EXPECT_EQ(eye.shownFlag, &static_cast<TestKind*>(eye.kindData)->shown);
  EXPECT_EQ(eye.excludedViewId, 7);
}

TEST_F(SceneFileReader, FirstUsableSpecLineGivesTheKindAndLaterOnesAreNotRead) {
  struct Case {
    const char* text;
    std::vector<std::string> log;  // the spec files read, in order
    const char* kept;
  };
  const Case cases[] = {
      {"SPEC NODE first.txt\nSPEC EYE second.txt\n", {"NODE first.txt"}, "first.txt"},
      {"SPEC EYE first.txt\nSPEC EYE first.txt\nSPEC NODE third.txt\n", {"EYE first.txt"}, "first.txt"},
      // Lines that give no kind do not count as the first.
      {"SPEC LAMP lamp.txt\nSPEC NODE\nSPEC EYE third.txt\nSPEC NODE fourth.txt\n", {"EYE third.txt"}, "third.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kindLog.clear();
    write("scene/root.txt", c.text);
    {
      SceneNode root;
      testing::internal::CaptureStderr();
      ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
      testing::internal::GetCapturedStderr();
      ASSERT_NE(root.kindData, nullptr);
      EXPECT_EQ(static_cast<TestKind*>(root.kindData)->specPath, c.kept);
      EXPECT_EQ(kindLog, c.log);
    }
    EXPECT_EQ(kindLog.back(), std::string("free ") + c.kept) << "the node frees the one kind it has";
  }
}

TEST_F(SceneFileReader, ChildrenAreReadAfterTheWholeParentFile) {
  write("scene/root.txt",
        "child scene/missing.txt\n"
        "child scene/a.txt\n"
        "SPEC NODE root_spec.txt\n"
        "t J 0 0 0 5\n");
  write("scene/a.txt", "SPEC NODE a_spec.txt\nchild scene/b.txt\n");
  write("scene/b.txt", "SPEC EYE b_spec.txt\n");
  SceneNode root;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("no such file"), said.rfind("no such file")) << "one message for the one missing file";
  EXPECT_EQ(kindLog, (std::vector<std::string>{"NODE root_spec.txt", "NODE a_spec.txt", "EYE b_spec.txt"}));
  EXPECT_EQ(root.children[0], nullptr);
  ASSERT_NE(root.children[1], nullptr);
  ASSERT_NE(root.children[1]->children[0], nullptr);
  EXPECT_EQ(root.children[1]->parentWorld, &root.world);
  EXPECT_EQ(root.children[1]->parentInverseWorld, &root.inverseWorld);
}

TEST_F(SceneFileReader, OnlyFifteenChildrenAreRead) {
  std::string text;
  for (int i = 0; i < 17; ++i) text += "child scene/leaf.txt\n";
  write("scene/root.txt", text);
  write("scene/leaf.txt", "t J 0 1 0 0\n");
  SceneNode root;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(childCount(root), 15);
}

TEST_F(SceneFileReader, FilesThatIncludeThemselvesAreNotFollowed) {
  write("scene/root.txt", "child scene/a.txt\nchild scene/./root.txt\n");
  write("scene/a.txt", "child scene/b.txt\n");
  write("scene/b.txt", "child scene/a.txt\nchild scene/leaf.txt\n");
  write("scene/leaf.txt", "");
  SceneNode root;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("includes itself"), std::string::npos);
  EXPECT_EQ(root.children[1], nullptr);
  const SceneNode& b = *root.children[0]->children[0];
  EXPECT_EQ(b.children[0], nullptr) << "b names its own parent a";
  EXPECT_NE(b.children[1], nullptr) << "b's other child is read";
}

// Nodes of the tree, counted without walking it by recursion.
int nodeCount(const SceneNode& root) {
  int count = 0;
  std::vector<const SceneNode*> open{&root};
  while (!open.empty()) {
    const SceneNode* node = open.back();
    open.pop_back();
    ++count;
    for (const auto& child : node->children) {
      if (child) open.push_back(child.get());
    }
  }
  return count;
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Hostile scenes are read only as far as the scene's limits: each case gives the files, the nodes
// read and the one message that names where the limit was reached.
struct LimitCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // the first is the root
  int nodes;
  std::string said;
};

// A chain of `count` files, each naming the next as its one child.
LimitCase chainCase(int count) {
  LimitCase chain{"chain", {}, maxSceneDepth,
                  "scene/999.txt:1: child scene/1000.txt is not read: it would lie deeper than the 1000 files a "
                  "scene may nest\n"};
  for (int i = 0; i < count; ++i) {
    chain.files.emplace_back("scene/" + std::to_string(i) + ".txt", "child scene/" + std::to_string(i + 1) + ".txt\n");
  }
  return chain;
}

// Files of 15 child lines that all name the one file of the next level, `levels` below the root:
// 15^4 = 50625 nodes at the last level. Read depth first, the 10000th node is the first leaf below
// the 8th third-level node of the 12th second-level node of the 3rd first-level node, so the
// budget ends at line 2 of the third level's file.
LimitCase fanCase(int levels) {
  LimitCase fan{"fan", {}, maxSceneNodes,
                "scene/l3.txt:2: child scene/l4.txt is not read, nor any child after it: the scene has its 10000 "
                "nodes\n"};
  for (int level = 0; level <= levels; ++level) {
    std::string text;
    for (int i = 0; level < levels && i < 15; ++i) text += "child scene/l" + std::to_string(level + 1) + ".txt\n";
    fan.files.emplace_back("scene/l" + std::to_string(level) + ".txt", text);
  }
  return fan;
}

// 15 files that each name all 15: every path that names no file twice is a node.
LimitCase meshCase() {
  LimitCase all{"all_name_all", {}, maxSceneNodes, "is not read, nor any child after it: the scene has its 10000 nodes\n"};
  std::string text;
  for (int i = 0; i < 15; ++i) text += "child scene/f" + std::to_string(i) + ".txt\n";
  for (int i = 0; i < 15; ++i) all.files.emplace_back("scene/f" + std::to_string(i) + ".txt", text);
  return all;
}

TEST_F(SceneFileReader, HostileScenesAreReadOnlyWithinTheLimits) {
  for (const LimitCase& c : {chainCase(maxSceneDepth + 20), fanCase(4), meshCase()}) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, text] : c.files) write(path, text);
    auto root = std::make_unique<SceneNode>();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(readSceneFile(c.files.front().first, root.get()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nodeCount(*root), c.nodes);
    EXPECT_EQ(occurrences(said, c.said), 1) << said.substr(0, 2000);
    EXPECT_EQ(occurrences(said, "is not read: it would lie deeper") + occurrences(said, "nor any child after it"), 1)
        << "a limit is told once";
  }
}

// The hall stands at z = 5 in its parent's space and turns about Y: its rotation keys hold half turns, read as radians
// (0, then half a turn, then a whole turn, 8 s apart). Updated in frames of a quarter second, its
// local point (1, 0, 0) goes round the hall's centre, turned by the angle since the start
// (x to -z about Y): a quarter turn at 4 s, half a turn at 8 s, three quarters at 12 s.
TEST_F(SceneFileReader, ExampleSceneTurnsTheMesh) {
  write("scene/root.txt",
        "SPEC EYE scene/eye.txt\nCameraMatrix\npos J 0 0 4 -12\nat J 0 0 1 0\nup J 0 0 1 0\nchild scene/hall.txt\n");
  write("scene/hall.txt", "SPEC NODE scene/hall_mesh.txt\nt J 0 0 0 5\nry J 0 0\nry I 8 1\nry I 8 2\n");
  SceneNode root;
  ASSERT_TRUE(readSceneFile("scene/root.txt", &root));
  const SceneNode& hall = *root.children[0];
  ASSERT_EQ(hall.transform.rotationY.values.size(), 3u);
  EXPECT_FLOAT_EQ(hall.transform.rotationY.values[1], 3.1415927f);
  EXPECT_FLOAT_EQ(hall.transform.rotationY.values[2], 6.2831855f);

  struct Sample {
    int frame;  // of 0.25 s
    Vec3 turnedPoint;
  };
  const Sample samples[] = {{16, {0, 0, 4}}, {32, {-1, 0, 5}}, {48, {0, 0, 6}}};
  updateSlot = 0;
  renderSlot = 1;
  updateDelta = 0.25f;
  int frame = 0;
  for (const Sample& sample : samples) {
    while (frame < sample.frame) {
      ++frame;
      updateTime = 0.25f * static_cast<float>(frame);
      std::swap(updateSlot, renderSlot);
      updateTree(root);
    }
    SCOPED_TRACE(testing::Message() << "at " << updateTime << " s");
    // The root is the eye, placed by its camera matrix; the hall's points are taken into the
    // root's own space.
    const auto inRoot = [&](const Vec3& point) {
      return vec3TransformCoord(vec3TransformCoord(point, hall.world[updateSlot]), root.inverseWorld[updateSlot]);
    };
    expectNear(inRoot({0, 0, 0}), {0, 0, 5}, 1e-4f);
    // A frame's worth of turning (pi / 32) moves the point by at most 0.1.
    expectNear(inRoot({1, 0, 0}), sample.turnedPoint, 0.1f);
  }
  resetEngineState();
}

}  // namespace
}  // namespace glowmere
