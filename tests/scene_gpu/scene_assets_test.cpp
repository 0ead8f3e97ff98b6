// What a scene's spec files load, on a headless device: only the lines that count, each file once
// whatever way its path is written (shared by every node that names it), and no more than the
// scene's memory budget, with the file and line told of what does not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "../support/temp_folder.h"
#include "asset_files.h"
#include "../support/working_folder.h"
#include "description/kinds/spec_kinds.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "kind_building.h"
#include "platform/gfx/views.h"
#include "scene/kinds/spec_files_load.h"
#include "scene/scene_assets.h"
#include "scene/scene_setup.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"
#include "world/world.h"

namespace glowmere {
namespace {

// A set-up World (empty scene) in a fresh working folder with a mesh and three 512 x 512 images.
class SceneAssetLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    inFolder_.emplace(folder_.root());
    folder_.write("scene/root.txt", "");
    folder_.write("meshes/tri.obj", triangleObj);
    folder_.write("meshes/broken.obj", "this is no mesh\n");
    for (const char* name : {"textures/a.bmp", "textures/b.bmp", "textures/c.bmp"}) folder_.write(name, bmp(512));
    folder_.write("textures/broken.png", "no image");
    ASSERT_GE(setupScene({testDevice(), nullptr, 1024, 768}), 0);
  }
  void TearDown() override {
    destroyWorld(theWorld);
    inFolder_.reset();
  }
  std::string write(const std::string& name, const std::string& text) {
    folder_.write(name, text);
    return name;
  }

  // The files of the lines that count of a NODE spec file, loaded into the node.
  static bool readMeshSpec(const std::string& path, MeshNodeData* node) {
    const std::shared_ptr<const KindSpec> spec = readSpec(meshSpecKind, path);
    if (spec == nullptr) return false;
    loadSpecFiles(testDevice(), *spec, node->mesh, node->tex, node->atttex, node->normtex);
    return true;
  }

  TempFolder folder_;
  std::optional<InFolder> inFolder_;
};

TEST_F(SceneAssetLoading, OnlyTheLinesThatCountAreRead) {
  auto* node = new MeshNodeData;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(readMeshSpec(write("spec.txt",
                                 "tex textures/broken.png\n"
                                 "tex textures/gone.png\n"
                                 "tex textures/a.bmp\n"
                                 "mesh meshes/broken.obj\n"
                                 "mesh meshes/tri.obj\n"
                                 "mesh meshes/gone.obj\n"
                                 "normtex textures/gone.png\n"),
                           node));
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(node->tex, nullptr);
  EXPECT_NE(node->tex->shaderView, nullptr) << "the last tex line gives the texture";
  ASSERT_NE(node->normtex, nullptr);
  EXPECT_EQ(node->normtex->shaderView, nullptr) << "a line that names nothing still replaces";
  EXPECT_EQ(node->atttex, nullptr) << "no line, no texture";
  ASSERT_NE(node->mesh, nullptr);
  EXPECT_EQ(node->mesh->indexCount, 3) << "the last mesh line whose file gives a mesh";
  EXPECT_NE(said.find("meshes/gone.obj"), std::string::npos) << "the last mesh line is tried first: " << said;
  EXPECT_EQ(said.find("broken"), std::string::npos) << "the lines before those that count are not read: " << said;
  freeMeshNode(node);
}

TEST_F(SceneAssetLoading, EachFileIsMadeOnceAndSharedWhateverItsSpelling) {
  MeshNodeData* nodes[] = {new MeshNodeData, new MeshNodeData};
  {
    const SceneAssets assets;
    ASSERT_TRUE(readMeshSpec(write("one.txt", "mesh meshes/tri.obj\ntex textures/a.bmp\natttex textures/a.bmp\n"),
                             nodes[0]));
    ASSERT_TRUE(readMeshSpec(write("two.txt", "mesh ./meshes//tri.obj\ntex textures/../textures/a.bmp\n"), nodes[1]));
  }
  const gfx::ShaderResourceView* view = nodes[0]->tex->shaderView;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(nodes[0]->atttex->shaderView, view);
  EXPECT_EQ(nodes[1]->tex->shaderView, view);
  EXPECT_EQ(view->referenceCount(), 3u) << "one reference for each texture that shares it, none left over";
  ASSERT_NE(nodes[1]->mesh, nullptr);
  EXPECT_EQ(nodes[1]->mesh->vertexBuffer, nodes[0]->mesh->vertexBuffer);
  EXPECT_EQ(nodes[1]->mesh->indexBuffer, nodes[0]->mesh->indexBuffer);
  EXPECT_NE(nodes[1]->mesh->bounds, nodes[0]->mesh->bounds) << "each mesh owns its bounds";
  freeMeshNode(nodes[0]);
  EXPECT_EQ(view->referenceCount(), 1u) << "the other node's texture lives on";
  EXPECT_EQ(nodes[1]->mesh->vertexBuffer->referenceCount(), 1u);
  freeMeshNode(nodes[1]);
}

// A triangle (3 vertices and 3 indices: 186 bytes) and two 512 x 512 images with their mip chains
// (1398100 bytes each) leave 100 bytes of the budget: a third image, another mesh and a view do not
// fit, and the file and line that ask for them are told.
TEST_F(SceneAssetLoading, NothingIsMadeBeyondTheBudget) {
  folder_.write("meshes/other.obj", triangleObj);
  const SceneAssets assets(186 + 2 * 1398100 + 100);
  MeshNodeData* nodes[] = {new MeshNodeData, new MeshNodeData};
  testing::internal::CaptureStderr();
  ASSERT_TRUE(readMeshSpec(write("one.txt", "mesh meshes/tri.obj\ntex textures/a.bmp\natttex textures/b.bmp\n"), nodes[0]));
  ASSERT_TRUE(readMeshSpec(write("two.txt", "tex textures/c.bmp\nmesh meshes/other.obj\n"), nodes[1]));
  const NodeKind spot = buildFromFile(spotLightSpecKind, write("spot.txt", "w 64\nh 64\n"), nullptr);
  EXPECT_EQ(spot.data, nullptr) << "the light is dropped";
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(nodes[0]->mesh, nullptr) << "the first mesh fits";
  EXPECT_NE(nodes[0]->tex->shaderView, nullptr);
  EXPECT_NE(nodes[0]->atttex->shaderView, nullptr);
  EXPECT_EQ(nodes[1]->mesh, nullptr);
  EXPECT_EQ(nodes[1]->tex->shaderView, nullptr);
  EXPECT_EQ(theWorld->nextViewId, 1) << "no view made";
  EXPECT_TRUE(theWorld->spotViews.empty());
  EXPECT_EQ(said,
            "two.txt:2: meshes/other.obj is not loaded: its 3 vertices and 3 indices need 1 MiB, and the scene has 0 "
            "MiB left of its 2 MiB for textures, meshes and views\n"
            "two.txt:1: textures/c.bmp is not loaded: its 512 x 512 pixels need 2 MiB, and the scene has 0 MiB left "
            "of its 2 MiB for textures, meshes and views\n"
            "spot.txt: the LIGHT view of 64 x 64 is not made: its targets need 1 MiB, and the scene has 0 MiB left of "
            "its 2 MiB for textures, meshes and views\n");
  freeMeshNode(nodes[0]);
  freeMeshNode(nodes[1]);
}

// Shadow maps the size of a 8192 x 8192 image each ask for more than the whole budget: read at
// start-up, every such light is dropped and no view is made.
TEST(SceneAssetBudget, HugeShadowMapsAreNotMade) {
  TempFolder folder;
  std::string root;
  for (int i = 0; i < 3; ++i) root += "child scene/light.txt\n";
  folder.write("scene/root.txt", root);
  folder.write("scene/light.txt", "SPEC LIGHT scene/huge.txt\n");
  folder.write("scene/huge.txt", "w 8192\nh 8192\n");
  const InFolder inFolder(folder.root());
  testing::internal::CaptureStderr();
  ASSERT_GE(setupScene({testDevice(), nullptr, 1024, 768}), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(theWorld->nextViewId, 1);
  EXPECT_TRUE(theWorld->spotViews.empty());
  for (const auto& child : theWorld->root->children) {
    if (child) {
      EXPECT_EQ(child->kindData, nullptr) << "the light is dropped";
    }
  }
  const std::string told = "scene/huge.txt: the LIGHT view of 8192 x 8192 is not made: its targets need 6571 MiB";
  EXPECT_NE(said.find(told), std::string::npos) << said;
  destroyWorld(theWorld);
}

}  // namespace
}  // namespace glowmere
