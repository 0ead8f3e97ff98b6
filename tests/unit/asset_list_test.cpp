// The files a scene names for reading ahead: found through child and SPEC lines as the scene
// reader finds them, each once, and nothing from files the player does not read as spec files.
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "scene/asset_list.h"

namespace glowmere {
namespace {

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

}  // namespace
}  // namespace glowmere
