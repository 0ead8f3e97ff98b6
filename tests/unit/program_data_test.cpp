// The program's data folder and the files a scene takes from it when its own folder lacks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../support/scene_folder.h"
#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "formats/program_data.h"

namespace glowmere {
namespace {

namespace fs = std::filesystem;

TEST(ProgramData, TheDataFolderIsShareGlowmereInTheNearestFolderAboveTheProgram) {
  struct Case {
    const char* name;
    std::set<std::string> folders;  // made in the temporary folder
    const char* program;            // the program's folder
    const char* found;              // empty for none
  };
  const Case cases[] = {
      {"installed", {"usr/bin", "usr/share/glowmere"}, "usr/bin", "usr/share/glowmere"},
      {"installed and moved", {"moved/away/bin", "moved/away/share/glowmere"}, "moved/away/bin",
       "moved/away/share/glowmere"},
      {"a program of the build tree in a folder of its own", {"build/tools/check", "build/share/glowmere"},
       "build/tools/check", "build/share/glowmere"},
      {"the nearest wins", {"a/b/bin", "a/b/share/glowmere", "a/share/glowmere"}, "a/b/bin", "a/b/share/glowmere"},
      {"a share folder without glowmere", {"p/bin", "p/share/other"}, "p/bin", ""},
      {"a share folder of the program's own folder is not looked in", {"q/bin/share/glowmere"}, "q/bin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const std::string& made : c.folders) fs::create_directories(folder.root() / made);
    const fs::path expected = *c.found == '\0' ? fs::path() : folder.root() / c.found;
    EXPECT_EQ(dataFolderAbove(folder.root() / c.program), expected);
  }
  EXPECT_EQ(dataFolderAbove(fs::path()), fs::path());
}

// A file of the scene folder wins; the program's copy stands in for a file the scene lacks; a file
// neither has keeps its own name, for the reader's message.
TEST(ProgramData, TheSceneFoldersFileWinsOverTheProgramsCopy) {
  TempFolder data;
  data.write("Water.fx", "program");
  data.write("textures/halo.png", "program");
  struct Case {
    const char* name;
    const char* sceneFile;  // written in the scene folder when not empty
    const char* path;
    const fs::path* dataFolder;
    DataFileSource source;
    std::string read;
  };
  const fs::path none;
  const Case cases[] = {
      {"a shader file of the scene", "Water.fx", "Water.fx", &data.root(), DataFileSource::sceneFolder, "Water.fx"},
      {"a texture of the scene", "textures/halo.png", "textures/halo.png", &data.root(), DataFileSource::sceneFolder,
       "textures/halo.png"},
      {"a shader file from the program", "", "Water.fx", &data.root(), DataFileSource::programData,
       data.path("Water.fx")},
      {"a texture from the program", "", "textures/halo.png", &data.root(), DataFileSource::programData,
       data.path("textures/halo.png")},
      {"in neither", "", "Sprite.fx", &data.root(), DataFileSource::missing, "Sprite.fx"},
      {"no data folder", "", "Water.fx", &none, DataFileSource::missing, "Water.fx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scene;
    if (*c.sceneFile != '\0') scene.write(c.sceneFile, "scene");
    const InFolder inScene(scene.root());
    EXPECT_EQ(dataFileSource(c.path, *c.dataFolder), c.source);
    EXPECT_EQ(dataFilePath(c.path, *c.dataFolder), c.read);
  }
}

std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return files;
}

// The build lays out the same files the program looks for, and every shader file of the source
// tree is one of them.
TEST(ProgramData, TheBuildTreesDataFolderHoldsTheListedFiles) {
  const fs::path& folder = programDataFolder();
  ASSERT_FALSE(folder.empty()) << "the test program finds the build tree's data";
  const std::set<std::string> listed(programDataFiles().begin(), programDataFiles().end());
  EXPECT_EQ(filesUnder(folder), listed);
  for (const auto& entry : fs::directory_iterator(sourcePath("shaders"))) {
    EXPECT_EQ(listed.count(entry.path().filename().string()), 1u) << entry.path();
  }
}

}  // namespace
}  // namespace glowmere
