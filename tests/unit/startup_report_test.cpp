// What the player says after a failed start-up, for folders that hold a scene, part of one or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/temp_folder.h"
#include "app/startup_report.h"

namespace glowmere {
namespace {

TEST(StartupReport, NamesTheStepAndWhatTheFolderLacksOfAScene) {
  const std::string hint = "Start glowmere in a scene's folder, or name it: glowmere SCENE_DIR (see glowmere --help).\n";
  struct Case {
    const char* name;
    bool root, shaders, textures;
    std::string said;  // after the folder's path
  };
  const Case cases[] = {
      {"nothing of a scene", false, false, false,
       " is not a scene's folder: it has no scene/root.txt, no shader files (.fx) and no textures/ folder.\n" + hint},
      {"shader files only", false, true, true, " is not a scene's folder: it has no scene/root.txt.\n" + hint},
      {"a scene without its shader files", true, false, true,
       " lacks part of a scene's folder: it has no shader files (.fx).\n" + hint},
      {"a scene without textures", true, true, false,
       " lacks part of a scene's folder: it has no textures/ folder.\n" + hint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.root) folder.write("scene/root.txt", "child scene/eye.txt\n");
    if (c.shaders) folder.write("PostTone.fx", "");
    if (c.textures) folder.write("textures/sun.png", "");
    const std::filesystem::path root = folder.root();
    const std::string said = describeFailedStartup("createFrameResources", static_cast<int32_t>(0x80070002u), root);
    EXPECT_EQ(said, "glowmere: start-up failed in createFrameResources (result 0x80070002).\n" + root.string() + c.said);
  }
}

TEST(StartupReport, AWholeSceneFolderPointsToTheMessagesBefore) {
  TempFolder folder;
  folder.write("scene/root.txt", "");
  folder.write("Water.fx", "");
  folder.write("textures/halo.png", "");
  EXPECT_EQ(describeFailedStartup("setupScene", -2147467259, folder.root()),
            "glowmere: start-up failed in setupScene (result 0x80004005).\nThe messages before this one say why.\n");
}

}  // namespace
}  // namespace glowmere
