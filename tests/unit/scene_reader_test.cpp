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
#include "description/kinds/spec_kinds.h"
#include "description/scene_reader.h"
#include "scene/node_kind_table.h"
#include "scene/scene_build.h"
#include "world/scene_node.h"

namespace glowmere {
namespace {

using namespace math;

// Runs each test in a fresh working directory, since scene files name paths relative to it.
class SceneReader : public ::testing::Test {
 protected:
  void SetUp() override { inFolder_.emplace(folder_.root()); }
  void TearDown() override { inFolder_.reset(); }
  void write(const std::string& path, const std::string& text) { folder_.write(path, text); }

  // The scene as the player reads it, telling the user what it cannot read.
  static SceneDescription read(const std::string& rootFile) {
    return readSceneDescription(rootFile, nodeKindSpecs(), {true, nullptr});
  }

  TempFolder folder_;
  std::optional<InFolder> inFolder_;
};

int childCount(const DescribedNode& node) {
  int count = 0;
  for (const auto& child : node.children) count += child ? 1 : 0;
  return count;
}

TEST_F(SceneReader, EmptyFileGivesAPlainNode) {
  write("scene/root.txt", "");
  const SceneDescription scene = read("scene/root.txt");
  ASSERT_NE(scene.root, nullptr);
  expectNear(scene.root->transform.local, matrixIdentity());
  EXPECT_TRUE(scene.root->kindLines.empty());
  EXPECT_EQ(childCount(*scene.root), 0);
  EXPECT_TRUE(scene.findings.empty());
}

TEST_F(SceneReader, MissingRootFileGivesNoTreeAndTellsTheUser) {
  testing::internal::CaptureStderr();
  const SceneDescription scene = read("scene/nothing.txt");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no such file"), std::string::npos);
  EXPECT_EQ(scene.root, nullptr);
  ASSERT_EQ(scene.findings.size(), 1u);
  EXPECT_EQ(scene.findings[0].file, "scene/nothing.txt");
  // Read quietly, as the checker reads, nobody is told and the finding says it all.
  testing::internal::CaptureStderr();
  const SceneDescription quiet = readSceneDescription("scene/nothing.txt", nodeKindSpecs());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(quiet.findings.size(), 1u);
}

TEST_F(SceneReader, StaticMatrixHoldsUntilTheFirstUpdate) {
  write("scene/root.txt",
        "mx 1 0 0 5\n"
        "my 0 2 0 0\n"
        "mz 0 0 1 -1\n");
  const SceneDescription scene = read("scene/root.txt");
  const std::unique_ptr<SceneNode> root = buildNodeTree(*scene.root);
  expectNear(vec3TransformCoord({1, 1, 1}, root->transform.local), {6, 2, 0});
  expectNear(vec3TransformCoord({6, 2, 0}, root->transform.localInverse), {1, 1, 1});
  EXPECT_EQ(root->transform.local.m[0][3], 0.0f);
  EXPECT_EQ(root->transform.local.m[3][3], 1.0f);
}

TEST_F(SceneReader, TransformKeysFillTheirTracks) {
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
  const SceneDescription scene = read("scene/root.txt");
  const TransformTracks& t = scene.root->transform;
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

TEST_F(SceneReader, SpecLinesMakeKindsOfKnownWordsOnly) {
  write("scene/lower.txt", "SPEC node scene/mesh.txt\nSPEC LAMP scene/lamp.txt\nSPEC NODE\n");
  EXPECT_TRUE(read("scene/lower.txt").root->kindLines.empty());

  write("scene/eye.txt", "SPEC EYE scene/eye_spec.txt\n");
  write("scene/eye_spec.txt", "s J 0 0.5\n");
  const SceneDescription eye = read("scene/eye.txt");
  ASSERT_EQ(eye.root->kindLines.size(), 1u);
  const KindLine& line = eye.root->kindLines[0];
  EXPECT_EQ(line.kind, &eyeSpecKind);
  EXPECT_EQ(line.line, 1u);
  ASSERT_NE(line.spec, nullptr);
  EXPECT_FLOAT_EQ(static_cast<const EyeSpec&>(*line.spec).fieldOfView.value[0], 0.5f * 3.1415927f);
}

// The first SPEC line that may give the node its kind is read; the ones after it are kept unread
// for the build, which reads the next only when a kind cannot be built (its mesh does not import).
TEST_F(SceneReader, FirstUsableSpecLineGivesTheKindAndLaterOnesAreNotRead) {
  struct Case {
    const char* text;
    std::vector<std::string> read;  // the spec files read, in order
  };
  const Case cases[] = {
      {"SPEC NODE node.txt\nSPEC EYE eye.txt\n", {"node.txt"}},
      {"SPEC EYE eye.txt\nSPEC EYE eye.txt\nSPEC NODE node.txt\n", {"eye.txt"}},
      // Lines that give no kind do not count as the first.
      {"SPEC LAMP lamp.txt\nSPEC NODE\nSPEC EYE eye.txt\nSPEC NODE node.txt\n", {"eye.txt"}},
      // A mesh kind whose file names no mesh, or a file that cannot be read, gives no kind.
      {"SPEC NODE bare.txt\nSPEC NODE missing.txt\nSPEC EYE eye.txt\nSPEC NODE node.txt\n",
       {"bare.txt", "missing.txt", "eye.txt"}},
  };
  write("node.txt", "mesh meshes/a.obj\n");
  write("bare.txt", "tex textures/a.png\n");
  write("eye.txt", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("scene/root.txt", c.text);
    testing::internal::CaptureStderr();
    const SceneDescription scene = read("scene/root.txt");
    testing::internal::GetCapturedStderr();
    std::vector<std::string> readFiles;
    for (const KindLine& line : scene.root->kindLines) {
      if (line.specRead) readFiles.push_back(line.specFile);
    }
    EXPECT_EQ(readFiles, c.read);
  }
}

TEST_F(SceneReader, ChildrenAreReadAfterTheWholeParentFile) {
  write("scene/root.txt",
        "child scene/missing.txt\n"
        "child scene/a.txt\n"
        "SPEC NODE root_spec.txt\n"
        "t J 0 0 0 5\n");
  write("scene/a.txt", "SPEC NODE a_spec.txt\nchild scene/b.txt\n");
  write("scene/b.txt", "SPEC EYE b_spec.txt\n");
  write("root_spec.txt", "mesh meshes/a.obj\n");
  write("a_spec.txt", "mesh meshes/a.obj\n");
  write("b_spec.txt", "");
  testing::internal::CaptureStderr();
  const SceneDescription scene = read("scene/root.txt");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("no such file"), said.rfind("no such file")) << "one message for each missing file";
  const DescribedNode& root = *scene.root;
  EXPECT_EQ(root.children[0], nullptr);
  ASSERT_NE(root.children[1], nullptr);
  ASSERT_NE(root.children[1]->children[0], nullptr);
  EXPECT_EQ(root.kindLines.at(0).specFile, "root_spec.txt");
  EXPECT_EQ(root.children[1]->kindLines.at(0).specFile, "a_spec.txt");
  EXPECT_EQ(root.children[1]->children[0]->kindLines.at(0).specFile, "b_spec.txt");
  const std::unique_ptr<SceneNode> tree = buildNodeTree(root);
  EXPECT_EQ(tree->children[1]->parentWorld, &tree->world);
  EXPECT_EQ(tree->children[1]->parentInverseWorld, &tree->inverseWorld);
}

TEST_F(SceneReader, OnlyFifteenChildrenAreRead) {
  std::string text;
  for (int i = 0; i < 17; ++i) text += "child scene/leaf.txt\n";
  write("scene/root.txt", text);
  write("scene/leaf.txt", "t J 0 1 0 0\n");
  testing::internal::CaptureStderr();
  const SceneDescription scene = read("scene/root.txt");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "scene/root.txt:16: error: more than 15 child lines: this child and the ones after it are not read"),
            std::string::npos);
  EXPECT_EQ(childCount(*scene.root), 15);
}

TEST_F(SceneReader, FilesThatIncludeThemselvesAreNotFollowed) {
  write("scene/root.txt", "child scene/a.txt\nchild scene/./root.txt\n");
  write("scene/a.txt", "child scene/b.txt\n");
  write("scene/b.txt", "child scene/a.txt\nchild scene/leaf.txt\n");
  write("scene/leaf.txt", "");
  testing::internal::CaptureStderr();
  const SceneDescription scene = read("scene/root.txt");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("includes itself"), std::string::npos);
  const DescribedNode& root = *scene.root;
  EXPECT_EQ(root.children[1], nullptr);
  const DescribedNode& b = *root.children[0]->children[0];
  EXPECT_EQ(b.children[0], nullptr) << "b names its own parent a";
  EXPECT_NE(b.children[1], nullptr) << "b's other child is read";
}

// Nodes of the tree, counted without walking it by recursion.
int nodeCount(const DescribedNode& root) {
  int count = 0;
  std::vector<const DescribedNode*> open{&root};
  while (!open.empty()) {
    const DescribedNode* node = open.back();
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
                  "scene/999.txt:1: error: child 'scene/1000.txt' is not read: it would lie deeper than the 1000 "
                  "files a scene may nest\n"};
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
                "scene/l3.txt:2: error: child 'scene/l4.txt' is not read, nor any child after it: the scene has "
                "its 10000 nodes\n"};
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

TEST_F(SceneReader, HostileScenesAreReadOnlyWithinTheLimits) {
  for (const LimitCase& c : {chainCase(maxSceneDepth + 20), fanCase(4), meshCase()}) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, text] : c.files) write(path, text);
    testing::internal::CaptureStderr();
    const SceneDescription scene = read(c.files.front().first);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nodeCount(*scene.root), c.nodes);
    EXPECT_EQ(occurrences(said, c.said), 1) << said.substr(0, 2000);
    EXPECT_EQ(occurrences(said, "is not read: it would lie deeper") + occurrences(said, "nor any child after it"), 1)
        << "a limit is told once";
  }
}

// The hall stands at z = 5 in its parent's space and turns about Y: its rotation keys hold half turns, read as radians
// (0, then half a turn, then a whole turn, 8 s apart). Updated in frames of a quarter second, its
// local point (1, 0, 0) goes round the hall's centre, turned by the angle since the start
// (x to -z about Y): a quarter turn at 4 s, half a turn at 8 s, three quarters at 12 s.
TEST_F(SceneReader, ExampleSceneTurnsTheMesh) {
  write("scene/root.txt",
        "SPEC EYE scene/eye.txt\nCameraMatrix\npos J 0 0 4 -12\nat J 0 0 1 0\nup J 0 0 1 0\nchild scene/hall.txt\n");
  write("scene/hall.txt", "SPEC NODE scene/hall_mesh.txt\nt J 0 0 0 5\nry J 0 0\nry I 8 1\nry I 8 2\n");
  const SceneDescription scene = read("scene/root.txt");
  const std::unique_ptr<SceneNode> tree = buildNodeTree(*scene.root);
  SceneNode& root = *tree;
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
