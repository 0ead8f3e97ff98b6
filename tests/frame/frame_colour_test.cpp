// The colours a mesh is drawn with, chosen at draw time: its own colour or the music's sound colour,
// its albedo image or, without one, white, and its attribute map's masks or, without one, none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "anim/sound_color_track.h"
#include "frame_test_support.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

// The box of the lit scene (edge 2, centre (0, 3, 0)) under the white spot light straight above
// it; the picture's colour at the middle of its top face, or of its face towards the eye, which
// only the ambient term lights.
struct BoxColours {
  math::Vec3 top, front;
};

struct BoxPicture {
  Picture picture;
  BoxColours colours;
};

BoxPicture boxPicture(const std::string& boxSpec, const std::string& soundColours, const std::string& name) {
  // The sound colour track is the process's and gathers the keys of every scene read in it; each
  // scene here starts from the track's initial state.
  soundColorTrack = ColorTrack{math::Color{0.0f, 0.0f, 0.0f, 0.0f}};
  ScenePlayer scene("lit_scene", {{"scene/box_spec.txt", boxSpec},
                                  {"general/soundcolor.txt", "mp3 sound/none.mp3\n" + soundColours},
                                  {"textures/white.tga", solidTga(255, 255, 255)},
                                  {"textures/red.tga", solidTga(230, 40, 30)}});
  EXPECT_TRUE(scene.started());
  Picture picture = scene.play(2, frameDelta);
  picture.keep(name);
  const ScreenPoint top = scene.project({0, 4, 0});
  const ScreenPoint front = scene.project({0, 3, -1});
  EXPECT_TRUE(top.inFront && front.inFront);
  const BoxColours colours{picture.colourAround(top.x, top.y, 3), picture.colourAround(front.x, front.y, 3)};
  return {std::move(picture), colours};
}

BoxColours boxColours(const std::string& boxSpec, const std::string& soundColours, const std::string& name) {
  return boxPicture(boxSpec, soundColours, name).colours;
}

double excess(const math::Vec3& colour, int c) {
  const float channels[3] = {colour.x, colour.y, colour.z};
  return channels[c] - std::max(channels[(c + 1) % 3], channels[(c + 2) % 3]);
}

std::string describe(const math::Vec3& colour) {
  return std::to_string(colour.x) + " " + std::to_string(colour.y) + " " + std::to_string(colour.z);
}

// A box that only glows (no albedo term, no lighting), with a red mesh colour, while the music's
// sound colour is green: soundColor off draws it red, on (the default when the line is missing)
// green.
TEST(FrameColour, SoundColorChoosesTheSoundColourOverTheMeshColour) {
  struct Case {
    const char* name;
    std::string soundColorLine;
    int channel;  // the channel that must dominate
  };
  const Case cases[] = {
      {"soundColor off", "soundColor F\n", 0},
      {"soundColor on", "soundColor T\n", 1},
      {"soundColor left out", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string spec = "mesh meshes/cube.obj\n" + c.soundColorLine +
                             "var material\ns J 0 0 0 0 0\nvar meshColor\ns J 0 1 0 0 1\n";
    const math::Vec3 colour =
        boxColours(spec, "s J 0 0 1 0 1\n", std::string("colour_choice_") + std::to_string(&c - cases)).top;
    EXPECT_GT(excess(colour, c.channel), 60.0) << describe(colour);
  }
}

// A box lit by the white light with no emission: without an albedo image it looks as with an
// all-white image, on its lit top face and on its face towards the eye (which the ambient term
// alone lights, well below the brightest white), and an image of another colour (red) shows, so
// the image is really read.
TEST(FrameColour, AMissingAlbedoImageDrawsWhite) {
  const std::string lit = "soundColor F\nvar material\ns J 0 0 1 0 3\n";
  const std::string specs[3] = {"mesh meshes/cube.obj\n" + lit, "mesh meshes/cube.obj\ntex textures/white.tga\n" + lit,
                                "mesh meshes/cube.obj\ntex textures/red.tga\n" + lit};
  const char* names[3] = {"missing", "white", "red"};
  math::Vec3 top[3], front[3];
  for (int i = 0; i < 3; ++i) {
    const BoxColours colours = boxColours(specs[i], "", std::string("albedo_") + names[i]);
    top[i] = colours.top;
    front[i] = colours.front;
  }
  EXPECT_GT(top[1].x, 200.0f) << "the box is not lit: " << describe(top[1]);
  EXPECT_GT(front[1].x, 30.0f) << describe(front[1]);
  EXPECT_LT(front[1].x, 200.0f) << describe(front[1]);
  for (const math::Vec3* face : {top, front}) {
    EXPECT_NEAR(face[0].x, face[1].x, 4.0) << describe(face[0]) << " against " << describe(face[1]);
    EXPECT_NEAR(face[0].y, face[1].y, 4.0) << describe(face[0]) << " against " << describe(face[1]);
    EXPECT_NEAR(face[0].z, face[1].z, 4.0) << describe(face[0]) << " against " << describe(face[1]);
  }
  EXPECT_GT(excess(top[2], 0), 40.0) << describe(top[2]);
  EXPECT_GT(excess(front[2], 0), 20.0) << describe(front[2]);
}

// Without an attribute map a mesh's masks are 0: material x (emission from albedo) and z (specular
// intensity) then change nothing, so a box asking for strong emission and a sharp highlight looks
// exactly like one asking for neither. With an all-white map the same material makes the face the
// light does not reach glow, which shows the masks are really read.
TEST(FrameColour, AMissingAttributeMapMasksEmissionAndSpecular) {
  const std::string box = "mesh meshes/cube.obj\ntex textures/white.tga\nsoundColor F\nvar material\n";
  const BoxPicture plain = boxPicture(box + "s J 0 0 1 0 3\n", "", "attributes_plain");
  const BoxPicture unmasked = boxPicture(box + "s J 0 8 1 4 3\n", "", "attributes_missing");
  const BoxPicture masked =
      boxPicture("atttex textures/white.tga\n" + box + "s J 0 8 1 4 3\n", "", "attributes_white");
  EXPECT_LE(largestDifference(plain.picture, unmasked.picture), 1);
  EXPECT_GT(masked.colours.front.x, plain.colours.front.x + 60.0)
      << describe(masked.colours.front) << " against " << describe(plain.colours.front);
}

}  // namespace
}  // namespace glowmere::frametest
