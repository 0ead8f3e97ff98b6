#include "formats/scene_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "anim/start_sound.h"
#include "formats/text_reader.h"

namespace glowmere {
namespace {

namespace fs = std::filesystem;

// A scene folder "play" with a folder "shared" beside it, and in the scene folder a link "linked"
// to the shared folder and a link "inner" to a folder of its own.
class SceneFolderPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    outer_ = fs::canonical(folder_.root()).string();
    folder_.write("play/scene/root.txt", "");
    folder_.write("play/textures/a.png", "");
    folder_.write("shared/a.txt", "a line\n");
    folder_.write("secret.txt", "");
    fs::create_symlink(outer_ + "/shared", folder_.path("play/linked"));
    fs::create_symlink("textures", folder_.path("play/inner"));
    inFolder_.emplace(folder_.path("play"));
  }
  void TearDown() override { inFolder_.reset(); }

  TempFolder folder_;
  std::string outer_;
  std::optional<InFolder> inFolder_;
};

TEST_F(SceneFolderPaths, TellWhereAPathLeadsOutOfTheFolder) {
  struct Case {
    std::string path;
    std::string outside;  // relative to the folder around the scene folder; empty: inside
  };
  const Case cases[] = {
      {"scene/root.txt", ""},
      {"./scene/../textures/a.png", ""},
      {"inner/a.png", ""},
      {"scene/gone.txt", ""},
      {"../play/scene/root.txt", ""},
      {".", ""},
      {"../shared/a.txt", "shared/a.txt"},
      {"../../x", fs::path(outer_).parent_path().string() + "/x"},
      {"linked/a.txt", "shared/a.txt"},
      {"linked/gone.png", "shared/gone.png"},
      // The link's ".." is its target's parent, as when the file is opened; not the scene folder.
      {"linked/../secret.txt", "secret.txt"},
      {"..", outer_},
  };
  for (const Case& c : cases) {
    std::string expected = c.outside;
    if (!expected.empty() && !expected.starts_with('/')) expected = outer_ + "/" + expected;
    EXPECT_EQ(whereOutsideSceneFolder(c.path), expected) << c.path;
  }
  const std::string absolute = outer_ + "/shared/a.txt";
  EXPECT_EQ(whereOutsideSceneFolder(absolute), absolute);
  EXPECT_EQ(whereOutsideSceneFolder(outer_ + "/play/scene/root.txt"), "") << "an absolute path into the folder";
}

// What the player reads from outside the folder (text files, the music) it names on standard
// error, once per file however it is spelled; files inside or missing it does not.
TEST_F(SceneFolderPaths, ThePlayerNamesEachFileOutsideOnce) {
  folder_.write("shared/song.wav", "");
  folder_.write("play/general/soundcolor.txt", "mp3 ../shared/song.wav\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(readTextFile("scene/root.txt", [](const TokenList&) {}));
  EXPECT_TRUE(readTextFile("../shared/a.txt", [](const TokenList&) {}));
  EXPECT_TRUE(readTextFile("linked/a.txt", [](const TokenList&) {}));
  EXPECT_TRUE(readTextFile(outer_ + "/shared/./a.txt", [](const TokenList&) {}));
  EXPECT_TRUE(readSoundSettings());
  EXPECT_TRUE(readSoundSettings());
  noteFileOutsideSceneFolder("../shared/gone.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reading ../shared/a.txt from outside the scene folder: " + outer_ + "/shared/a.txt\n" +
                "reading ../shared/song.wav from outside the scene folder: " + outer_ + "/shared/song.wav\n");
}

}  // namespace
}  // namespace glowmere
