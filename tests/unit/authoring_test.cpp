// The pieces of the authoring mode that need no window: which reload a set of changed files asks
// for, the wait for an editor's burst of writes to end, the folder watch on a real folder, and the
// authoring title.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "app/reload_plan.h"
#include "platform/os/folder_watch.h"
#include "render/window_title.h"

namespace glowmere {
namespace {

using namespace std::chrono_literals;

TEST(ReloadPlan, SortsChangedFilesIntoWhatIsReloaded) {
  struct Case {
    const char* name;
    std::vector<std::string> changed;
    ReloadPlan expected;  // effects, scene, sound settings, music
  };
  const Case cases[] = {
      {"nothing", {}, {false, false, false, false}},
      {"a scene file", {"scene/root.txt"}, {false, true, false, false}},
      {"a texture", {"textures/wood.png"}, {false, true, false, false}},
      {"a shader file", {"PostTone.fx"}, {true, false, false, false}},
      {"a shader file in capitals", {"POSTTONE.FX"}, {true, false, false, false}},
      {"a shader and a spec", {"Water.fx", "scene/water_spec.txt"}, {true, true, false, false}},
      {"the sound colour file", {"general/soundcolor.txt"}, {false, true, true, false}},
      {"the music", {"sound/track.mp3"}, {false, true, false, true}},
      {"an editor's swap file", {"scene/.root.txt.swp"}, {false, false, false, false}},
      {"an editor's backup", {"scene/root.txt~"}, {false, false, false, false}},
      {"lost notifications", {"scene/root.txt", ""}, {true, true, true, true}},
      {"a file named like a shader folder", {"fx/readme.txt"}, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReloadPlan plan = planReload(c.changed, "general/soundcolor.txt", "./sound/track.mp3");
    EXPECT_EQ(plan.effects, c.expected.effects);
    EXPECT_EQ(plan.scene, c.expected.scene);
    EXPECT_EQ(plan.soundSettings, c.expected.soundSettings);
    EXPECT_EQ(plan.music, c.expected.music);
  }
}

TEST(QuietPeriod, OneReloadForABurstAndNoneWithoutChanges) {
  const QuietPeriod::Clock::time_point start{};
  QuietPeriod quiet(150ms, 2s);
  EXPECT_FALSE(quiet.due(start + 10s));  // nothing changed
  // A save of three writes 40 ms apart: due 150 ms after the last, not after the first.
  quiet.changed(start);
  quiet.changed(start + 40ms);
  quiet.changed(start + 80ms);
  EXPECT_FALSE(quiet.due(start + 200ms));
  EXPECT_TRUE(quiet.due(start + 230ms));
  EXPECT_EQ(quiet.firstChange(), start);
  quiet.clear();
  EXPECT_FALSE(quiet.due(start + 10s));
  // Changes every 100 ms for ever: due all the same once the longest wait is over.
  const auto burst = start + 20s;
  bool due = false;
  auto now = burst;
  for (; now < burst + 5s && !due; now += 100ms) {
    quiet.changed(now);
    due = quiet.due(now + 50ms);
  }
  EXPECT_TRUE(due);
  EXPECT_GE(now - burst, 2s);
  EXPECT_LE(now - burst, 2s + 200ms);
}

// Takes the changes the watch reports within a second (the kernel's notifications arrive at once,
// but a loaded machine may take a moment).
std::vector<std::string> changesWithin(os::FolderWatch& watch) {
  std::vector<std::string> changed;
  for (int i = 0; i < 100 && changed.empty(); ++i) {
    watch.takeChanges(changed);
    if (changed.empty()) std::this_thread::sleep_for(10ms);
  }
  // What else belongs to the same change.
  std::this_thread::sleep_for(20ms);
  watch.takeChanges(changed);
  return changed;
}

TEST(FolderWatch, ReportsWritesRenamesAndRemovalsInTheWholeTree) {
  TempFolder folder;
  folder.write("scene/root.txt", "child scene/a.txt\n");
  folder.write("textures/wood.png", "x");
  os::FolderWatch watch;
  ASSERT_EQ(watch.start(folder.root().string()), "");
  std::vector<std::string> none;
  EXPECT_FALSE(watch.takeChanges(none));

  folder.write("scene/root.txt", "child scene/b.txt\n");
  EXPECT_EQ(changesWithin(watch), std::vector<std::string>{"scene/root.txt"});

  // Saved as editors often do: written beside, then renamed over the file.
  folder.write("scene/spec.tmp", "mesh meshes/box.obj\n");
  std::filesystem::rename(folder.path("scene/spec.tmp"), folder.path("scene/spec.txt"));
  const std::vector<std::string> renamed = changesWithin(watch);
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), "scene/spec.txt"), renamed.end());

  std::filesystem::remove(folder.path("textures/wood.png"));
  EXPECT_EQ(changesWithin(watch), std::vector<std::string>{"textures/wood.png"});

  // A folder made after the start is a change, and watched from then on.
  std::filesystem::create_directory(folder.path("meshes"));
  EXPECT_EQ(changesWithin(watch), std::vector<std::string>{"meshes"});
  folder.write("meshes/box.obj", "v 0 0 0\n");
  const std::vector<std::string> made = changesWithin(watch);
  EXPECT_NE(std::find(made.begin(), made.end(), "meshes/box.obj"), made.end());

  // Each path once per call, however often it was written.
  for (int i = 0; i < 5; ++i) folder.write("scene/root.txt", std::to_string(i));
  EXPECT_EQ(changesWithin(watch), std::vector<std::string>{"scene/root.txt"});
}

TEST(FolderWatch, AFolderThatCannotBeWatchedSaysWhy) {
  os::FolderWatch watch;
  const std::string why = watch.start("/no/such/folder");
  EXPECT_NE(why.find("/no/such/folder"), std::string::npos) << why;
  EXPECT_FALSE(watch.watching());
  std::vector<std::string> changed;
  EXPECT_FALSE(watch.takeChanges(changed));
}

TEST(AuthoringTitle, ShowsTheStatisticsTheSceneTimeAndTheNote) {
  struct Case {
    const char* note;
    float time;
    const char* expected;
  };
  const Case cases[] = {
      {"", 12.345f, "Glowmere [ 2.000000 fps - 500.000000 ms - 7 polys] 12.35 s"},
      {"scene/root.txt:2: error: unknown keyword", 0.0f,
       "Glowmere [ 2.000000 fps - 500.000000 ms - 7 polys] 0.00 s - scene/root.txt:2: error: unknown keyword"},
  };
  for (const Case& c : cases) {
    char buffer[256];
    formatAuthoringTitle(buffer, sizeof buffer, "Glowmere [ 2.000000 fps - 500.000000 ms - 7 polys]\n", c.time,
                         c.note);
    EXPECT_STREQ(buffer, c.expected);
  }
  char small[20];
  formatAuthoringTitle(small, sizeof small, "Glowmere [ 2.000000 fps]\n", 1.0f, "a long note");
  EXPECT_EQ(std::string(small), "Glowmere [ 2.000000");
}

}  // namespace
}  // namespace glowmere
