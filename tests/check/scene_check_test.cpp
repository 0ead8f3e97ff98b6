#include "scene/check/scene_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "scene/check/spec_check.h"
#include "scene/node_kinds.h"
#include "scene/spec/spec_readers.h"

namespace glowmere {
namespace {

// A triangle with normals and texture coordinates.
constexpr const char* triangleObj =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n";

// A 1 x 1 pixel, 24-bit BMP image.
std::string tinyBmp() {
  const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,              // file header
                                 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
                                 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 255, 0, 0, 0};  // one blue pixel, padded to 4 bytes
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

struct BrokenScene {
  const char* name;
  // With a sound colour file naming a music file that exists, unless the scene has files in general/.
  std::map<std::string, std::string> files;
  std::vector<std::string> expected;
};

void PrintTo(const BrokenScene& scene, std::ostream* out) { *out << scene.name; }

const std::vector<BrokenScene> brokenScenes = {
    {"unknown_keyword_tab_and_comment",
     {{"scene/root.txt", "chlid scene/a.txt\nt\tJ 0 0 1 0\n# a comment\n\nCameraMatrix\n"}},
     {"scene/root.txt:1: error: unknown keyword 'chlid': the line is ignored",
      "scene/root.txt:2: error: a tab separates words, but only spaces do: the line is ignored"}},
    {"too_few_tokens",
     {{"scene/root.txt", "mx 1 0 0\nSPEC NODE\nchild\n"}},
     {"scene/root.txt:1: error: 'mx' needs 5 tokens, the line has 4: the line is ignored",
      "scene/root.txt:2: error: 'SPEC' needs 3 tokens, the line has 2: the line is ignored",
      "scene/root.txt:3: error: 'child' needs 2 tokens, the line has 1: the line is ignored"}},
    {"unknown_kind_word_and_second_spec",
     {{"scene/root.txt", "SPEC node scene/eye.txt\nSPEC EYE scene/eye.txt\nSPEC EYE scene/eye.txt\n"},
      {"scene/eye.txt", "s J 0 0.25\n"}},
     {"scene/root.txt:1: error: 'node' is no kind word (NODE, EYE, LIGHT, POINTLIGHT, WATER, ENV): the line is ignored",
      "scene/root.txt:3: error: the node has its kind from line 2: this SPEC line is not read"}},
    {"key_lines",
     {{"scene/root.txt", "t X 0 1 2 3\nt J 0 1 2\nrx I 2 1\nrx I 2 0\nry J -1 0\nscale SO 0.5\nscale S 1\n"
                         "pos J 0 0 0 0\npos P 1 0\n"}},
     {"scene/root.txt:1: error: 'X' is no key kind: the line is ignored",
      "scene/root.txt:2: error: a 'J' key of this track needs 6 tokens, the line has 5: the line is ignored",
      "scene/root.txt:3: warning: the track's first key has kind I, not J: the track holds this key's value for its "
      "first segment",
      "scene/root.txt:5: warning: negative duration -1 of a 'J' key: its segment ends at once and pushes the later "
      "keys back",
      "scene/root.txt:7: warning: the track's first key has kind S, not J: the track holds this key's value for its "
      "first segment"}},
    {"missing_files_and_cycle",
     {{"scene/root.txt", "child scene/gone.txt\nchild scene/a.txt\nSPEC LIGHT scene/no_spec.txt\n"},
      {"scene/a.txt", "child scene/a.txt\nchild ./scene/root.txt\n"}},
     {"scene/root.txt:3: error: cannot read spec file 'scene/no_spec.txt': it does not exist",
      "scene/root.txt:1: error: cannot read scene file 'scene/gone.txt': it does not exist",
      "scene/a.txt:1: error: child 'scene/a.txt' includes itself: it is not read",
      "scene/a.txt:2: error: child './scene/root.txt' includes itself: it is not read"}},
    {"too_many_children",
     {{"scene/root.txt", lines("child scene/leaf.txt", 17)}, {"scene/leaf.txt", ""}},
     {"scene/root.txt:16: error: more than 15 child lines: this child and the ones after it are not read"}},
    {"too_many_views",
     {{"scene/root.txt", lines("child scene/light.txt", 15)},
      {"scene/light.txt", "SPEC LIGHT scene/light_spec.txt\n"},
      {"scene/light_spec.txt", ""}},
     {"scene/light.txt:1: error: this LIGHT node's view is view 16, beyond the 15 there is room for (the main view "
      "included): the node is dropped"}},
    {"mesh_spec",
     {{"scene/root.txt", "SPEC NODE scene/mesh.txt\n"},
      {"scene/mesh.txt", "mesh m/gone.obj\nmesh m/bad.obj\nmesh m/tri.obj\ntex t/gone.png\natttex t/bad.png\n"
                         "normtex t/ok.bmp\nvar isActive\nvar meshColor\ns I 1 1 0 0 1\nsoundColor yes\n"
                         "soundColor F\nsoundColor T\n"},
      {"m/bad.obj", "this is no mesh\n"},
      {"m/tri.obj", triangleObj},
      {"t/bad.png", "no image"},
      {"t/ok.bmp", tinyBmp()}},
     {"scene/mesh.txt:1: error: cannot read mesh file 'm/gone.obj': it does not exist",
      "scene/mesh.txt:2: error: mesh file 'm/bad.obj' cannot be imported: its first mesh must have triangles and at "
      "most 65536 vertices",
      "scene/mesh.txt:4: error: cannot read image file 't/gone.png': it does not exist",
      "scene/mesh.txt:5: error: image file 't/bad.png' cannot be decoded, or is larger than 16384 pixels a side or "
      "67108864 pixels: the texture shows nothing",
      "scene/mesh.txt:7: error: 'isActive' is no variable of a NODE file (material, meshColor): the following keys "
      "still go to 'material'",
      "scene/mesh.txt:9: warning: the track's first key has kind I, not J: the track holds this key's value for its "
      "first segment",
      "scene/mesh.txt:10: warning: 'yes' is no boolean word: it reads as false"}},
    {"spec_without_mesh_and_sizes",
     {{"scene/root.txt", "SPEC ENV scene/probe.txt\nchild scene/light.txt\n"},
      {"scene/probe.txt", "dim -4\nnear 0\nvar isActive\ns 2 on\ns -1 T\n"},
      {"scene/light.txt", "SPEC LIGHT scene/light_spec.txt\n"},
      {"scene/light_spec.txt", "w -1\nh 64\nfar -3\nvar angle\ns J 0 0.25\nvar color\ns J 0 1 1 1 1\n"}},
     {"scene/probe.txt:1: warning: negative dim -4 is replaced by the default",
      "scene/probe.txt:4: warning: 'on' is no boolean word: it reads as false",
      "scene/probe.txt: error: no mesh line: without a mesh the ENV kind is dropped",
      "scene/light_spec.txt:1: warning: negative w -1 is replaced by the default",
      "scene/light_spec.txt:3: warning: negative far -3 is replaced by the default"}},
    {"sound_color_file",
     {{"scene/root.txt", ""},
      {"general/soundcolor.txt", "mp3 sound/gone.mp3\ns I 2 1 1 1 1\nS J 0 1 1 1 1\ns J 0 1\n"}},
     {"general/soundcolor.txt:2: warning: the track's first key has kind I, not J: the track holds this key's value for its "
      "first segment",
      "general/soundcolor.txt:3: error: unknown keyword 'S': the line is ignored",
      "general/soundcolor.txt:4: error: a 'J' key of this track needs 7 tokens, the line has 4: the line is ignored",
      "general/soundcolor.txt:1: warning: cannot read music file 'sound/gone.mp3': it does not exist: the scene plays in "
      "silence"}},
    {"missing_root_and_sound_colour_file",
     {{"general/soundcolor.txt/inside", ""}},
     {"scene/root.txt: error: cannot read scene file 'scene/root.txt': it does not exist",
      "general/soundcolor.txt: error: cannot read the sound colour file: a folder, not a regular file"}},
};

class SceneCheckTest : public ::testing::TestWithParam<BrokenScene> {
 protected:
  std::vector<std::string> checkIn(const TempFolder& folder) {
    const InFolder inFolder(folder.root());
    std::vector<std::string> printed;
    for (const Finding& finding : checkScene()) printed.push_back(formatFinding(finding));
    return printed;
  }
};

TEST_P(SceneCheckTest, ReportsEveryProblemAtItsLine) {
  const BrokenScene& scene = GetParam();
  TempFolder folder;
  const bool ownSoundColor = std::any_of(scene.files.begin(), scene.files.end(),
                                         [](const auto& file) { return file.first.starts_with("general/"); });
  if (!ownSoundColor) folder.write("general/soundcolor.txt", "mp3 music.mp3\n");
  folder.write("music.mp3", "");
  for (const auto& [path, text] : scene.files) folder.write(path, text);
  EXPECT_EQ(checkIn(folder), scene.expected);
}

INSTANTIATE_TEST_SUITE_P(BrokenScenes, SceneCheckTest, ::testing::ValuesIn(brokenScenes),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) { return std::string(info.param.name); });

TEST(SceneCheckFindings, ErrorsDecideAndTheFileAloneHasNoLine) {
  const Finding warning{"a.txt", 3, Severity::warning, "w"};
  const Finding error{"b.txt", 0, Severity::error, "e"};
  EXPECT_EQ(formatFinding(warning), "a.txt:3: warning: w");
  EXPECT_EQ(formatFinding(error), "b.txt: error: e");
  EXPECT_FALSE(hasErrors(std::vector<Finding>{warning}));
  EXPECT_TRUE(hasErrors(std::vector<Finding>{warning, error}));
}

// The checker looks at the arguments of spec lines by keyword: each of those words must be a
// keyword of a spec file kind, and every SPEC kind word must have its reader's tables.
TEST(SceneCheckTables, FollowTheReaders) {
  const SpecFileTables kinds[] = {meshSpecTables(),  envSpecTables(),        eyeSpecTables(),
                                  lightSpecTables(), pointLightSpecTables(), waterSpecTables()};
  for (const SpecLineArgument& argument : specLineArguments()) {
    const bool known = std::any_of(std::begin(kinds), std::end(kinds), [&](const SpecFileTables& kind) {
      return std::any_of(kind.keywords.begin(), kind.keywords.end(),
                         [&](const KeywordShape& keyword) { return keyword.word == argument.word; });
    });
    EXPECT_TRUE(known) << argument.word;
  }
  for (const KindReaderEntry& entry : nodeKindReaders()) {
    const bool hasTables = std::any_of(std::begin(kinds), std::end(kinds),
                                       [&](const SpecFileTables& kind) { return kind.kindWord == entry.word; });
    EXPECT_TRUE(hasTables) << entry.word;
  }
  for (const SpecFileTables& kind : kinds) {
    EXPECT_EQ(kind.variableForms.size(), std::max<std::size_t>(kind.variables.size(), 1)) << kind.kindWord;
  }
}

}  // namespace
}  // namespace glowmere
