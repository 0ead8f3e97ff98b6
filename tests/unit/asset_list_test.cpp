// The files a scene names for reading ahead: found through child and SPEC lines as the scene
// reader finds them, each once, and nothing from files the player does not read as spec files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "description/scene_reader.h"
#include "scene/node_kind_table.h"
#include "scene/scene_asset_files.h"

namespace glowmere {
namespace {

std::vector<AssetFile> listSceneAssets(const std::string& rootFile) {
  return sceneAssetFiles(readSceneDescription(rootFile, nodeKindSpecs()));
}

TEST(SceneAssets, ListsTheMeshAndImageLinesOfTheSpecFilesInReadingOrder) {
  TempFolder folder;
  folder.write("scene/root.txt",
               "child scene/a.txt\n"
               "child scene/a.txt\n"          // the same child again adds nothing
               "child scene/missing.txt\n"    // cannot be read: passed over
               "SPEC NODE scene/m1.txt\n");   // read as the line comes, before the children
  folder.write("scene/a.txt",
               "child scene/root.txt\n"       // a loop back to the root
               "SPEC BOGUS scene/x.txt\n"     // no kind word: its file is not a spec file
               "SPEC ENV scene/e.txt\n");
  folder.write("scene/m1.txt",
               "mesh meshes/one.obj\n"
               "tex textures/a.png\n"
               "mesh\n"                       // too short
               "s 0 1 1 1 1\n"
               "normtex textures/n.png\n"
               "atttex textures/a.png\n");    // named before
  folder.write("scene/e.txt", "tex textures/a.png\nmesh meshes/two.obj\ndim 64\n");
  folder.write("scene/x.txt", "mesh meshes/never.obj\n");
  const InFolder in(folder.root());

  const std::vector<AssetFile> files = listSceneAssets("scene/root.txt");
  struct Expected {
    AssetFile::Kind kind;
    const char* path;
  };
  const Expected expected[] = {{AssetFile::Kind::mesh, "meshes/one.obj"},
                               {AssetFile::Kind::image, "textures/a.png"},
                               {AssetFile::Kind::image, "textures/n.png"},
                               {AssetFile::Kind::mesh, "meshes/two.obj"}};
  ASSERT_EQ(files.size(), std::size(expected));
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].kind, expected[i].kind) << i;
    EXPECT_EQ(files[i].path, expected[i].path) << i;
  }
  EXPECT_TRUE(listSceneAssets("scene/none.txt").empty());
}

// Only the lines that count are read ahead, each file once whatever way its path is written: a
// spec file of many texture lines naming one huge image, or many spellings of it, reads it once.
TEST(SceneAssets, ListsOnlyTheLinesThatCountEachFileOnce) {
  TempFolder folder;
  std::string spec;
  for (int i = 0; i < 2000; ++i) spec += "tex textures/t" + std::to_string(i) + ".png\n";
  for (int i = 0; i < 2000; ++i) spec += "mesh meshes/m" + std::to_string(i) + ".obj\n";
  spec += "atttex ./textures//t1999.png\nnormtex textures/n.png\n";
  folder.write("scene/root.txt", "SPEC NODE scene/spec.txt\nchild scene/a.txt\nchild scene/b.txt\n");
  folder.write("scene/spec.txt", spec);
  folder.write("scene/a.txt", "SPEC NODE scene/./spec.txt\n");  // the same spec file again
  folder.write("scene/b.txt", "SPEC ENV scene/env.txt\n");
  folder.write("scene/env.txt", "tex scene/../textures/t1999.png\nmesh meshes//m1999.obj\nnormtex textures/e.png\n");
  const InFolder in(folder.root());
  std::vector<std::pair<AssetFile::Kind, std::string>> listed;
  for (const AssetFile& file : listSceneAssets("scene/root.txt")) listed.emplace_back(file.kind, file.path);
  using Kind = AssetFile::Kind;
  EXPECT_EQ(listed, (std::vector<std::pair<Kind, std::string>>{{Kind::mesh, "meshes/m1999.obj"},
                                                               {Kind::image, "textures/t1999.png"},
                                                               {Kind::image, "textures/n.png"},
                                                               {Kind::image, "textures/e.png"}}));
}

// The scene files are followed only within the scene's depth, as the player reads them.
TEST(SceneAssets, FollowsTheSceneOnlyWithinItsDepth) {
  TempFolder folder;
  folder.write("scene/0.txt", "child scene/1.txt\n");
  for (int i = 1; i < maxSceneDepth + 5; ++i) {
    const std::string spec = i == maxSceneDepth - 1 || i == maxSceneDepth ? "SPEC NODE scene/s" + std::to_string(i) + ".txt\n" : "";
    folder.write("scene/" + std::to_string(i) + ".txt", spec + "child scene/" + std::to_string(i + 1) + ".txt\n");
    folder.write("scene/s" + std::to_string(i) + ".txt", "mesh meshes/at" + std::to_string(i + 1) + ".obj\n");
  }
  const InFolder in(folder.root());
  const std::vector<AssetFile> files = listSceneAssets("scene/0.txt");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, "meshes/at1000.obj") << "scene/999.txt lies at depth 1000, scene/1000.txt below it";
}

}  // namespace
}  // namespace glowmere
