/*
 * Builds small scene folders in temporary folders, runs the scene checker on them and compares its
 * printed findings with the expected ones, line for line and in order. Most scenes come from two
 * tables that a parameterised fixture shares: one of plain mistakes, and one of scenes past the
 * player's limits on depth, node count and view memory. The other tests cover files that name each
 * other, images counted once against the budget whatever way their path is spelled, how a finding
 * is printed and when errors decide, and whether the checker's keyword tables agree with the
 * kinds' own tables.
 */
#include "scene/check/scene_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "description/spec_arguments.h"
#include "scene/check/asset_check.h"
#include "scene/node_kind_table.h"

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
  // The length is passed explicitly because the bytes hold zeros: a string built from the pointer
  // alone would stop at the first zero byte.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A WAVE file of 16 silent stereo frames at 44100 Hz: music the player can decode.
std::string tinyWav() {
  std::string bytes = "RIFF";
  // Writes the value little-endian, lowest byte first, as the RIFF format stores its numbers.
  const auto put32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto put16 = [&](uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
  };
  // 16 frames of 2 channels at 2 bytes a sample: 16 * 4 = 64 bytes of samples.
  constexpr uint32_t dataBytes = 16 * 4;
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk with its header (8
  // + 16) and the data chunk's header (8), which is 36, plus the samples.
  put32(36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  // Two channels.
  put16(2);
  put32(44100);
  // Bytes per second, 44100 frames of 4 bytes each.
  put32(44100 * 4);
  // Bytes per frame, then bits per sample on the next line.
  put16(4);
  put16(16);
  bytes += "data";
  put32(dataBytes);
  // All samples are zero, so the music is silence.
  bytes.append(dataBytes, '\0');
  return bytes;
}

// A triangle without normals and texture coordinates.
constexpr const char* bareTriangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// Repeats the line `count` times, each ending in a newline; a count of 0 gives an empty text.
std::string lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// The scene folder lies in a folder of its own: a path beginning with "../" names a file beside
// it, outside the scene folder, and "@OUT@" in a file, a link or a finding stands for that outer
// folder's absolute path.
struct BrokenScene {
  // Also the test's name, through the name generators below, so it may hold only letters, digits
  // and underscores.
  const char* name;
  // With a sound colour file naming a music file that decodes, unless the scene has files in general/.
  std::map<std::string, std::string> files;
  // The whole list is compared with what is printed, so both the order and the number of findings
  // matter.
  std::vector<std::string> expected;
  // Symbolic links in the scene folder, and what each points to.
  std::map<std::string, std::string> links = {};
};

// gtest prints a failing parameter with this; only the name is shown, not the files' texts.
void PrintTo(const BrokenScene& scene, std::ostream* out) { *out << scene.name; }

// Each scene's files are written into the scene folder, and its findings are listed in the order
// the checker prints them.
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
      "first segment",
      "scene/root.txt:8: warning: 'pos' keys place the node only after a 'CameraMatrix' line in its file: without "
      "one the node follows its t, rx, ry, rz and scale tracks, and an eye stays where they put it"}},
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
    {"numbers_read_in_part",
     {{"scene/root.txt", "t J 0 1,5 0 0\nmx zero 0 0 1.5m\nscale J 0 1\nscale P 1 0.5\nSPEC LIGHT scene/light.txt\n"
                         "child scene/water.txt\n"},
      {"scene/light.txt", "w 12.9\nh 64\nnear 2x\nfar 1e2\ns J 0 .25\n"},
      {"scene/water.txt", "SPEC WATER scene/water_spec.txt\n"},
      {"scene/water_spec.txt", "w 12.5\nh -1\nwaterSpeed fast\n"}},
     {"scene/root.txt:1: warning: '1,5' is no number: it reads as 1 (the decimal point is '.')",
      "scene/root.txt:2: warning: 'zero' is no number: it reads as 0",
      "scene/root.txt:2: warning: '1.5m' is no number: it reads as 1.5",
      "scene/root.txt:4: warning: '0.5' is no whole number: it reads as 0",
      "scene/light.txt:1: warning: '12.9' is no whole number: it reads as 12",
      "scene/light.txt:3: warning: '2x' is no number: it reads as 2",
      "scene/water_spec.txt:2: warning: negative h -1 is replaced by the default",
      "scene/water_spec.txt:3: warning: 'fast' is no number: it reads as 0"}},
    {"words_the_readers_do_not_read",
     {{"scene/root.txt", "child scene/a.txt scene/b.txt\nt J 0 1 2 3 4 # up\nrx J 0 0.5 # a quarter turn\n"
                         "CameraMatrix on\nSPEC NODE scene/mesh.txt\n"},
      {"scene/a.txt", ""},
      {"scene/mesh.txt", "mesh m/tri.obj\ntex t/my picture.bmp\nsoundColor F\n"},
      {"m/tri.obj", triangleObj},
      {"general/soundcolor.txt", "mp3 music.wav loud\ns J 0 0 0 0 0 0\n"}},
     {"scene/root.txt:1: warning: the line has more words than 'child' reads: 'scene/b.txt' is ignored",
      "scene/root.txt:2: warning: the line has more words than 't' reads: '4' is ignored",
      "scene/root.txt:4: warning: the line has more words than 'CameraMatrix' reads: 'on' is ignored",
      "scene/mesh.txt:2: warning: the line has more words than 'tex' reads: 'picture.bmp' is ignored",
      "scene/mesh.txt:2: error: cannot read image file 't/my': it does not exist",
      "general/soundcolor.txt:1: warning: the line has more words than 'mp3' reads: 'loud' is ignored",
      "general/soundcolor.txt:2: warning: the line has more words than 's' reads: '0' is ignored"}},
    {"schedule_keys",
     {{"scene/root.txt", "SPEC LIGHT scene/light.txt\n"},
      {"scene/light.txt", "var isActive\ns 5.5 F\ns I 6 F\ns zero T\ns 5 T later\ns -1 T\n"}},
     {"scene/light.txt:2: warning: an on/off schedule counts whole seconds: '5.5' reads as 5",
      "scene/light.txt:3: warning: an on/off schedule's key is 's <whole seconds> <boolean word>', not a value key: "
      "'I' reads as 0 seconds and '6' as false",
      "scene/light.txt:4: warning: 'zero' is no number: it reads as 0",
      "scene/light.txt:5: warning: the line has more words than 's' reads: 'later' is ignored"}},
    {"eye_keys_without_camera_matrix",
     {{"scene/root.txt", "SPEC EYE scene/eye.txt\nt J 0 0 0 1\npos J 0 0 1 -5\nat J 0 0 0 0\nchild scene/cam.txt\n"},
      {"scene/eye.txt", "s J 0 0.25\n"},
      {"scene/cam.txt", "up J 0 0 1 0\nCameraMatrix\n"}},
     {"scene/root.txt:3: warning: 'pos' keys place the node only after a 'CameraMatrix' line in its file: without "
      "one the node follows its t, rx, ry, rz and scale tracks, and an eye stays where they put it"}},
    {"music_that_is_no_sound",
     {{"scene/root.txt", ""}, {"general/soundcolor.txt", "mp3 sound/notes.mp3\n"}, {"sound/notes.mp3", "no notes\n"}},
     {"general/soundcolor.txt:1: warning: music file 'sound/notes.mp3' does not open as music (MP3, Ogg Vorbis, WAV): the scene "
      "plays in silence"}},
    {"mesh_without_normals_or_texture_coordinates",
     {{"scene/root.txt", "SPEC NODE scene/mesh.txt\n"},
      {"scene/mesh.txt", "mesh m/bare.obj\ntex t/ok.bmp\n"},
      {"m/bare.obj", bareTriangleObj},
      {"t/ok.bmp", tinyBmp()}},
     {"scene/mesh.txt:1: warning: mesh file 'm/bare.obj' has no normals: the lights cannot shade it, and it shows as "
      "a flat blob",
      "scene/mesh.txt:1: warning: mesh file 'm/bare.obj' has no texture coordinates: each of its textures shows one "
      "texel all over the mesh"}},
    {"material_masked_without_attribute_map",
     {{"scene/root.txt", "SPEC NODE scene/glow.txt\nchild scene/b.txt\nchild scene/c.txt\n"},
      {"scene/glow.txt", "mesh m/tri.obj\ntex t/ok.bmp\nvar material\ns J 0 0 1 0 5\ns I 2 8 1 0.2 3\n"},
      {"scene/b.txt", "SPEC NODE scene/masked.txt\n"},
      {"scene/masked.txt", "mesh m/tri.obj\natttex t/ok.bmp\nvar material\ns J 0 8 1 0.2 3\n"},
      {"scene/c.txt", "SPEC WATER scene/water.txt\n"},
      {"scene/water.txt", "var material\ns J 0 8 1 4 3\n"},
      {"m/tri.obj", triangleObj},
      {"t/ok.bmp", tinyBmp()}},
     {"scene/glow.txt:5: warning: the attribute map masks material x (emission from albedo) by its g channel and z "
      "(specular intensity) by its r channel: without an 'atttex' line both masks are 0 and x and z have no effect"}},
    {"spec_file_shared_by_nodes",
     {{"scene/root.txt", lines("child scene/column.txt", 3)},
      {"scene/column.txt", "SPEC NODE scene/column_spec.txt\n"},
      {"scene/column_spec.txt", "mesh m/gone.obj\n"}},
     {"scene/column_spec.txt:1: error: cannot read mesh file 'm/gone.obj': it does not exist"}},
    {"paths_outside_the_scene_folder",
     {{"scene/root.txt", "child ../shared/node.txt\nSPEC NODE scene/mesh.txt\nchild ../play/scene/leaf.txt\n"},
      {"scene/leaf.txt", ""},
      {"../shared/node.txt", ""},
      {"scene/mesh.txt", "mesh @OUT@/shared/tri.obj\ntex linked/ok.bmp\natttex t/ok.bmp\n"},
      {"../shared/tri.obj", triangleObj},
      {"../shared/ok.bmp", tinyBmp()},
      {"t/ok.bmp", tinyBmp()},
      {"general/soundcolor.txt", "mp3 ../shared/music.wav\n"},
      {"../shared/music.wav", tinyWav()}},
     {"scene/root.txt:1: warning: '../shared/node.txt' leads outside the scene folder, to @OUT@/shared/node.txt: the "
      "player reads it all the same, but a scene should name only files inside its folder",
      "scene/mesh.txt:1: warning: '@OUT@/shared/tri.obj' leads outside the scene folder, to @OUT@/shared/tri.obj: the "
      "player reads it all the same, but a scene should name only files inside its folder",
      "scene/mesh.txt:2: warning: 'linked/ok.bmp' leads outside the scene folder, to @OUT@/shared/ok.bmp: the player "
      "reads it all the same, but a scene should name only files inside its folder",
      "general/soundcolor.txt:1: warning: '../shared/music.wav' leads outside the scene folder, to "
      "@OUT@/shared/music.wav: the player reads it all the same, but a scene should name only files inside its "
      "folder"},
     {{"linked", "@OUT@/shared"}}},
    {"missing_root_and_sound_colour_file",
     {{"general/soundcolor.txt/inside", ""}},
     {"scene/root.txt: error: cannot read scene file 'scene/root.txt': it does not exist",
      "general/soundcolor.txt: error: cannot read the sound colour file: a folder, not a regular file"}},
};

// Replaces each "@OUT@" (5 characters) with the outer path; the search goes on after the inserted
// text, so an outer path that happens to hold "@OUT@" is not replaced again. For example,
// "@OUT@/shared" with an outer path of "/tmp/x" becomes "/tmp/x/shared".
std::string withOuterFolder(std::string text, const std::string& outer) {
  for (std::size_t at = text.find("@OUT@"); at != std::string::npos; at = text.find("@OUT@", at + outer.size())) {
    text.replace(at, 5, outer);
  }
  return text;
}

// Runs every scene of both tables below through the same test.
class SceneCheckTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(SceneCheckTest, ReportsEveryProblemAtItsLine) {
  const BrokenScene& scene = GetParam();
  TempFolder folder;
  // canonical() resolves any links in the temporary folder's own path, so the outer path matches
  // the resolved place the checker prints for a path that leads outside.
  const std::string outer = std::filesystem::canonical(folder.root()).string();
  // The scene lies one level down, in play/, so a "../" path in a scene names a file in the
  // temporary root, beside the scene folder.
  const std::string sceneFolder = "play/";
  // A scene that brings any file under general/ supplies its own sound colour file; every other
  // scene gets one that names music that decodes, so that no finding about sound is printed.
  const bool ownSoundColor = std::any_of(scene.files.begin(), scene.files.end(),
                                         [](const auto& file) { return file.first.starts_with("general/"); });
  if (!ownSoundColor) folder.write(sceneFolder + "general/soundcolor.txt", "mp3 music.wav\n");
  folder.write(sceneFolder + "music.wav", tinyWav());
  for (const auto& [path, text] : scene.files) {
    // lexically_normal() turns "play/../shared/x" into "shared/x", so a file named with "../" is
    // written outside the scene folder.
    folder.write(std::filesystem::path(sceneFolder + path).lexically_normal().string(), withOuterFolder(text, outer));
  }
  for (const auto& [link, target] : scene.links) {
    // The link lies in the scene folder and points at its target with the outer path filled in.
    std::filesystem::create_symlink(withOuterFolder(target, outer), folder.path(sceneFolder + link));
  }
  std::vector<std::string> expected;
  for (const std::string& finding : scene.expected) expected.push_back(withOuterFolder(finding, outer));

  // The findings are gathered and formatted while inFolder lives. checkScene() is given no paths
  // here, so it reads the scene file and sound colour file it reads by default, which the expected
  // findings name as scene/root.txt and general/soundcolor.txt.
  std::vector<std::string> printed;
  {
    const InFolder inFolder(folder.path(sceneFolder));
    for (const Finding& finding : checkScene()) printed.push_back(formatFinding(finding));
  }
  // On failure gtest prints both lists, which shows which finding is missing, extra or out of
  // place.
  EXPECT_EQ(printed, expected);
}

// The generator names each case after its scene, so a failing case is reported by name instead of
// by index.
INSTANTIATE_TEST_SUITE_P(BrokenScenes, SceneCheckTest, ::testing::ValuesIn(brokenScenes),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) { return std::string(info.param.name); });

// Scenes past the player's limits, and how far it reads them: each file is checked once, however
// many nodes it makes, and the walk stops where the player stops.
std::vector<BrokenScene> hostileScenes() {
  // The root names scene/1.txt, and scene/i.txt names scene/(i + 1).txt, so scene/999.txt is the
  // 1000th file of the chain and its child would be the 1001st. The finding's text names the
  // 1000-file limit.
  BrokenScene chain{"chain_past_the_depth",
                    {{"scene/root.txt", "child scene/1.txt\n"}},
                    {"scene/999.txt:1: error: child 'scene/1000.txt' is not read: it would lie deeper than the 1000 "
                     "files a scene may nest"}};
  // The chain goes on 20 files past the limit, so it stops at the depth limit and not at a missing
  // file.
  for (int i = 1; i <= maxSceneDepth + 20; ++i) {
    chain.files["scene/" + std::to_string(i) + ".txt"] = "child scene/" + std::to_string(i + 1) + ".txt\n";
  }
  // 15 child lines naming the one file of the next level, 4 levels below the root (50625 leaves).
  // Depth first, the 10000th node is the first leaf below the 8th third-level node of the 12th
  // second-level node of the 3rd first-level node.
  BrokenScene fan{"fan_past_the_nodes",
                  {{"scene/root.txt", lines("child scene/l1.txt", 15)},
                   {"scene/l1.txt", lines("child scene/l2.txt", 15)},
                   {"scene/l2.txt", lines("child scene/l3.txt", 15)},
                   {"scene/l3.txt", lines("child scene/l4.txt", 15)},
                   {"scene/l4.txt", ""}},
                  {"scene/l3.txt:2: error: child 'scene/l4.txt' is not read, nor any child after it: the scene has its "
                   "10000 nodes"}};
  // A 4096 x 4096 shadow map takes 1722460840 bytes: 84 a pixel in its scene, depth and light
  // targets, 8 in the second blur target and 8 with a mip chain in the first.
  BrokenScene lights{"shadow_maps_past_the_budget",
                     {{"scene/root.txt", "child scene/a.txt\nchild scene/b.txt\nchild scene/c.txt\n"},
                      {"scene/a.txt", "SPEC LIGHT scene/4096.txt\n"},
                      {"scene/b.txt", "SPEC LIGHT scene/4096.txt\n"},
                      {"scene/c.txt", "SPEC LIGHT scene/8192.txt\n"},
                      {"scene/4096.txt", "w 4096\nh 4096\n"},
                      {"scene/8192.txt", "w 8192\nh 8192\n"}},
                     {"scene/b.txt:1: error: the LIGHT view of 4096 x 4096 is not made: its targets need 1643 MiB, and "
                      "the scene has 405 MiB left of its 2048 MiB for textures, meshes and views: the node is dropped",
                      "scene/c.txt:1: error: the LIGHT view of 8192 x 8192 is not made: its targets need 6571 MiB, and "
                      "the scene has 405 MiB left of its 2048 MiB for textures, meshes and views: the node is dropped"}};
  // In the lights scene, a.txt's 4096 view takes 1722460840 bytes, about 1642.7 MiB, leaving about
  // 405 of the 2048. b.txt's equal view, printed as 1643 MiB, no longer fits. c.txt's 8192 view
  // has four times the pixels (6571 MiB) and does not fit either. Both findings are at the SPEC
  // line of the node that is dropped, although a and b share one spec file.
  return {chain, fan, lights};
}

INSTANTIATE_TEST_SUITE_P(HostileScenes, SceneCheckTest, ::testing::ValuesIn(hostileScenes()),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) { return std::string(info.param.name); });

// 15 files that each name all 15: the cycles are told once at each line that closes one, and the
// walk ends at the nodes the player reads.
TEST(SceneCheckLimits, FilesNamingEachOtherAreWalkedOnlyAsFarAsThePlayerReads) {
  TempFolder folder;
  // The music file is empty, so the checker reports it; the loop below lets that one finding
  // through.
  folder.write("general/soundcolor.txt", "mp3 music.mp3\n");
  folder.write("music.mp3", "");
  std::string text;
  // Each file lists all 15 files, itself included, so every file closes at least one cycle.
  for (int i = 0; i < 15; ++i) text += "child scene/f" + std::to_string(i) + ".txt\n";
  for (int i = 0; i < 15; ++i) folder.write("scene/f" + std::to_string(i) + ".txt", text);
  folder.write("scene/root.txt", "child scene/f0.txt\n");
  const InFolder inFolder(folder.root());
  std::size_t cycles = 0;
  std::size_t budget = 0;
  std::vector<std::string> lines;
  // Here the root and sound colour file are named explicitly.
  for (const Finding& finding : checkScene("scene/root.txt", "general/soundcolor.txt")) {
    const std::string printed = formatFinding(finding);
    if (printed.ends_with("includes itself: it is not read")) {
      ++cycles;
      // Keeps file:line of each cycle finding, so that any line reported twice can be found below.
      lines.push_back(finding.file + ":" + std::to_string(finding.line));
    } else if (printed.ends_with("nor any child after it: the scene has its 10000 nodes")) {
      ++budget;
    } else if (printed.find("music file 'music.mp3'") == std::string::npos) {  // the scene is silent
      ADD_FAILURE() << printed;
    }
  }
  EXPECT_EQ(budget, 1u);
  // The 15 lines where a file names itself account for at least 15 cycle findings.
  EXPECT_GE(cycles, 15u) << "each file names itself";
  std::sort(lines.begin(), lines.end());
  // After sorting, any duplicate file:line pair would sit next to another, and adjacent_find would
  // stop there.
  EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "each line is told once";
}

// A 512 x 512 image: 24-bit BMP.
std::string bmp512() {
  // A 54-byte header, then 512 rows of 512 * 3 = 1536 bytes. 1536 is a multiple of 4, so the rows
  // need no padding. Every pixel byte is 0x40.
  std::string file(54 + 512 * 512 * 3, '\x40');
  const auto put = [&](std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  // The total file size.
  put(2, static_cast<uint32_t>(file.size()));
  // The reserved fields.
  put(6, 0);
  // The offset of the pixel data, right after the two headers.
  put(10, 54);
  // The size of the info header, 40 bytes, followed by the width and height.
  put(14, 40);
  put(18, 512);
  put(22, 512);
  put(26, 1 | (24 << 16));  // one plane, 24 bits a pixel
  // The remaining info-header fields, from offset 30 to 54, are zero: no compression, and sizes
  // and palette counts left at their defaults.
  for (std::size_t at = 30; at < 54; at += 4) put(at, 0);
  return file;
}

// Each image is decoded and counted once, whatever way its path is written; what does not fit in
// the budget is told once, at the line that loads it first.
TEST(SceneCheckAssets, FilesAreCheckedOnceAndTakeTheBudgetOnce) {
  TempFolder folder;
  const std::string image = bmp512();
  for (const char* name : {"t/a.bmp", "t/b.bmp", "t/c.bmp"}) folder.write(name, image);
  folder.write("broken.bmp", "BM, but nothing more");
  const InFolder inFolder(folder.root());
  std::vector<Finding> findings;
  // 3 << 20 is 3145728 bytes. Two images take 2796200 of them, which leaves 349528 bytes, too few
  // for a third. The finding prints this as 0 MiB left of 3.
  AssetChecks assets(3 << 20);  // room for two 512 x 512 images with their mip chains (1398100 bytes each)
  const std::string spec = "spec.txt";
  // Each call makes a LineReport that adds its findings to `findings`, against spec.txt at the
  // given line.
  const auto at = [&](std::size_t line) { return LineReport(findings, spec, line); };
  // The four spellings name one file. Had each been charged, t/b.bmp would not fit later, so b's
  // success shows the budget was taken once.
  for (const char* spelling : {"t/a.bmp", "./t/a.bmp", "t//a.bmp", "t/../t/a.bmp"}) {
    EXPECT_TRUE(assets.image(spelling, at(1)));
    EXPECT_TRUE(assets.loadImage(spelling, at(1))) << spelling;
  }
  EXPECT_TRUE(assets.image("t/b.bmp", at(2)));
  EXPECT_TRUE(assets.loadImage("t/b.bmp", at(2)));
  EXPECT_TRUE(assets.image("t/c.bmp", at(3)));
  // The third distinct image finds too little room left, and its finding is the first one
  // expected.
  EXPECT_FALSE(assets.loadImage("t/c.bmp", at(3)));
  EXPECT_FALSE(assets.loadImage("./t/c.bmp", at(4))) << "refused once, refused for good";
  EXPECT_FALSE(assets.image("broken.bmp", at(5)));
  EXPECT_FALSE(assets.image("./broken.bmp", at(6)));
  std::vector<std::string> printed;
  for (const Finding& finding : findings) printed.push_back(formatFinding(finding));
  const std::string undecodable =
      "' cannot be decoded, or is larger than 16384 pixels a side or 67108864 pixels: the texture shows nothing";
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "spec.txt:3: error: t/c.bmp is not loaded: its 512 x 512 pixels need 2 MiB, and the scene has "
                         "0 MiB left of its 3 MiB for textures, meshes and views",
                         "spec.txt:5: error: image file 'broken.bmp" + undecodable,
                         "spec.txt:6: error: image file './broken.bmp" + undecodable}));
}

TEST(SceneCheckFindings, ErrorsDecideAndTheFileAloneHasNoLine) {
  const Finding warning{"a.txt", 3, Severity::warning, "w"};
  const Finding error{"b.txt", 0, Severity::error, "e"};
  EXPECT_EQ(formatFinding(warning), "a.txt:3: warning: w");
  EXPECT_EQ(formatFinding(error), "b.txt: error: e");
  // Warnings alone do not count as errors; one error among them does.
  EXPECT_FALSE(hasErrors(std::vector<Finding>{warning}));
  EXPECT_TRUE(hasErrors(std::vector<Finding>{warning, error}));
}

// The checker looks at the arguments of spec lines by keyword: each of those words must be a
// keyword of a spec file kind, and every kind's tables must give each variable its key form.
TEST(SceneCheckTables, FollowTheReaders) {
  const auto kinds = nodeKindSpecs();
  for (const SpecLineArgument& argument : specLineArguments()) {
    // An entry for one kind only must name a kind that has the word.
    const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const SpecKind* kind) {
      // An empty kind word makes the entry apply to every kind, so any kind that has the keyword
      // satisfies it.
      return (argument.kindWord.empty() || argument.kindWord == kind->word()) &&
             std::any_of(kind->tables.keywords.begin(), kind->tables.keywords.end(),
                         [&](const KeywordShape& keyword) { return keyword.word == argument.word; });
    });
    EXPECT_TRUE(known) << argument.word << " " << argument.kindWord;
  }
  for (const SpecKind* kind : kinds) {
    // Each kind has one key form per variable, and a kind with no variables still has exactly one
    // form.
    EXPECT_EQ(kind->tables.variableForms.size(), std::max<std::size_t>(kind->tables.variables.size(), 1))
        << kind->word();
  }
}

}  // namespace
}  // namespace glowmere
