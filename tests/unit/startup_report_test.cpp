// What the player says after a failed start-up, for folders that hold a scene, part of one or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/temp_folder.h"
#include "app/startup_report.h"

namespace glowmere {
namespace {

// The shader files and frame textures come with the program: only scene/root.txt makes a scene's
// folder.
TEST(StartupReport, NamesTheStepAndSaysWhenTheFolderHoldsNoScene) {
  const std::string hint = "Start glowmere in a scene's folder, or name it: glowmere SCENE_DIR (see glowmere --help).\n";
  struct Case {
    const char* name;
    bool root, shaders, textures;
    std::string said;  // after the folder's path when it holds no scene
  };
  const Case cases[] = {
      {"nothing of a scene", false, false, false, " is not a scene's folder: it has no scene/root.txt.\n" + hint},
      {"shader files only", false, true, true, " is not a scene's folder: it has no scene/root.txt.\n" + hint},
      {"a scene without shader files or textures", true, false, false, "The messages before this one say why.\n"},
      {"a scene with its own shader files", true, true, true, "The messages before this one say why.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.root) folder.write("scene/root.txt", "child scene/eye.txt\n");
    if (c.shaders) folder.write("PostTone.fx", "");
    if (c.textures) folder.write("textures/sun.png", "");
    const std::filesystem::path root = folder.root();
    const std::string said = describeFailedStartup("createFrameResources", static_cast<int32_t>(0x80070002u), root);
    EXPECT_EQ(said, "glowmere: start-up failed in createFrameResources (result 0x80070002).\n" +
                        (c.root ? std::string() : root.string()) + c.said);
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
