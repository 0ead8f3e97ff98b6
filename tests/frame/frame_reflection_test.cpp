// Reflections in whole frames of small fixture scenes: what glows shows in its own colour in an
// environment probe and in the water, and the water mirrors the scene about its own surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "frame_test_support.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

// An emission-only cube: no albedo and no lighting, only its mesh colour (r g b) glows.
std::string glowingSpec(const std::string& rgb) {
  return "mesh meshes/cube.obj\nsoundColor F\nvar material\ns J 0 0 0 0 0\nvar meshColor\ns J 0 " + rgb + " 1\n";
}

const std::string redGlow = "1 0.08 0.04";
const std::string greenGlow = "0.08 0.7 0.15";

// A full mirror: a cube probe of edge 2 standing on the origin, whose top face (y = 2) turns the
// eye's rays up and away from the eye, towards +z. Its glossiness 3 (exponent 16) reads the
// environment a few levels down the cubes' mip chains.
const std::string probe = "SPEC ENV scene/probe_spec.txt\nt J 0 0 1 0\nscale J 0 2\n";
const std::string mirrorProbeSpec =
    "mesh meshes/cube.obj\natttex textures/chrome_attr.png\ndim 64\nsoundColor F\nvar material\ns J 0 0 1 4 3\n";
// A fully mirroring water surface in the plane y = 0, without glow of its own.
const std::string water = "SPEC WATER scene/water_spec.txt\nt J 0 0 0 6\n";
const std::string mirrorWaterSpec = "w 30\nh 30\nwaterSpeed 10\nvar material\ns J 0 0 1 7 8\nvar color\ns J 0 0.2 0.4 0.6 1\n";

// How much channel `c` stands out of the other two.
double excess(const math::Vec3& colour, int c) {
  const float channels[3] = {colour.x, colour.y, colour.z};
  return channels[c] - std::max(channels[(c + 1) % 3], channels[(c + 2) % 3]);
}

struct GlowCase {
  const char* name;
  std::string reflector;      // the scene file of the probe or the water
  std::string reflectorSpec;  // and its spec file
  std::string glowing;        // the scene file of the glowing object
  std::string colour;         // its glow colour
  int channel;                // the channel that dominates that colour
  math::Vec3 seenAt;          // a world point where the picture shows the object's reflection
};

// The eye looks down at the origin from (0, 9, -12). The glowing box above the probe stands out
// of the picture, so its colour can only reach the picture through the probe; the sky is an
// inside-out cube around everything, like the demo's; the box above the water is mirrored to
// (0, -3, 6).
TEST(FrameReflection, WhatGlowsShowsInItsOwnColourInTheProbeAndTheWater) {
  const GlowCase cases[] = {
      {"a glowing box in the probe", probe, mirrorProbeSpec, "t J 0 0 10 16\nscale J 0 8\n", redGlow, 0, {0, 2, 0}},
      {"the sky in the probe", probe, mirrorProbeSpec, "scale J 0 -40\n", greenGlow, 1, {0, 2, 0}},
      {"a glowing box in the water", water, mirrorWaterSpec, "t J 0 0 3 6\nscale J 0 2\n", redGlow, 0, {0, -3, 6}},
      {"the sky in the water", water, mirrorWaterSpec, "scale J 0 -40\n", greenGlow, 1, {0, 0, 2}},
  };
  for (const GlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool isProbe = c.reflector == probe;
    const std::string reflectorFile = isProbe ? "scene/probe.txt" : "scene/water.txt";
    const std::string specFile = isProbe ? "scene/probe_spec.txt" : "scene/water_spec.txt";
    ScenePlayer scene("lit_scene", {{"scene/root.txt", "child scene/eye.txt\nchild " + reflectorFile + "\nchild scene/glow.txt\n"},
                                    {reflectorFile, c.reflector},
                                    {specFile, c.reflectorSpec},
                                    {"scene/glow.txt", "SPEC NODE scene/glow_spec.txt\n" + c.glowing},
                                    {"scene/glow_spec.txt", glowingSpec(c.colour)}});
    ASSERT_TRUE(scene.started());
    // Two frames: the probe's cube view draws in the first, the probe reads it in the second.
    const Picture picture = scene.play(2, frameDelta);
    picture.keep(std::string("glow_reflection_") + std::to_string(&c - cases));
    const ScreenPoint point = scene.project(c.seenAt);
    ASSERT_TRUE(point.inFront);
    const math::Vec3 colour = picture.colourAround(point.x, point.y, 3);
    const float channels[3] = {colour.x, colour.y, colour.z};
    EXPECT_GT(channels[c.channel], 80.0f) << "colour " << colour.x << " " << colour.y << " " << colour.z;
    EXPECT_GT(excess(colour, c.channel), 50.0) << "colour " << colour.x << " " << colour.y << " " << colour.z;
  }
}

// A glowing box of edge 1 two units above a water surface at height h: its reflection shows
// where its mirror image about the surface, two units below it, projects, and not where a mirror
// plane one unit above the surface would put it (at the surface itself, right below the box).
TEST(FrameReflection, TheWaterMirrorsAboutItsOwnSurface) {
  for (const float h : {0.0f, 1.5f}) {
    SCOPED_TRACE(h);
    const std::string height = std::to_string(h);
    auto redAt = [&](bool withBox, const math::Vec3& mirrored, const math::Vec3& aboveSurface, double red[2]) {
      ScenePlayer scene("lit_scene",
                        {{"scene/root.txt", std::string("child scene/eye.txt\nchild scene/water.txt\n") +
                                                (withBox ? "child scene/glow.txt\n" : "")},
                         {"scene/water.txt", "SPEC WATER scene/water_spec.txt\nt J 0 0 " + height + " 2\n"},
                         {"scene/water_spec.txt", mirrorWaterSpec},
                         {"scene/glow.txt", "SPEC NODE scene/glow_spec.txt\nt J 0 0 " + std::to_string(h + 2) + " 0\n"},
                         {"scene/glow_spec.txt", glowingSpec(redGlow)}},
                        512, 384);
      ASSERT_TRUE(scene.started());
      const Picture picture = scene.play(2, frameDelta);
      picture.keep("water_plane_" + height + (withBox ? "_box" : "_empty"));
      const math::Vec3 points[2] = {mirrored, aboveSurface};
      for (int i = 0; i < 2; ++i) {
        const ScreenPoint point = scene.project(points[i]);
        ASSERT_TRUE(point.inFront);
        red[i] = excess(picture.colourAround(point.x, point.y, 3), 0);
      }
    };
    const math::Vec3 mirrored{0, h - 2, 0};
    const math::Vec3 onTheSurface{0, h, 0};
    double with[2] = {}, without[2] = {};
    redAt(true, mirrored, onTheSurface, with);
    redAt(false, mirrored, onTheSurface, without);
    const double atMirrorImage = with[0] - without[0];
    const double atSurface = with[1] - without[1];
    EXPECT_GT(atMirrorImage, 40.0);
    EXPECT_LT(atSurface, atMirrorImage / 3.0) << "mirror image " << atMirrorImage << ", surface " << atSurface;
  }
}

// The probe's cube view renders the lit scene around it, not only what glows: a box with a red
// albedo image, lit from the side by a bright point light, stands where the probe's top face
// mirrors the eye's rays (and out of the picture itself). The probe here has no diffuse term, so
// the light does not light its face directly. The box's colour shows in the probe; with the light
// alone the probe shows no red.
TEST(FrameReflection, TheProbeShowsTheLitSceneAroundIt) {
  const std::string redBox =
      "mesh meshes/cube.obj\ntex textures/red.tga\nsoundColor F\nvar material\ns J 0 0 1 0 3\n";
  const std::string mirrorOnlyProbeSpec =
      "mesh meshes/cube.obj\natttex textures/chrome_attr.png\ndim 64\nsoundColor F\nvar material\ns J 0 0 0 4 3\n";
  auto redInTheProbe = [&](bool box, bool light) {
    std::string root = "child scene/eye.txt\nchild scene/probe.txt\n";
    if (box) root += "child scene/box.txt\n";
    if (light) root += "child scene/point.txt\n";
    ScenePlayer scene("lit_scene", {{"scene/root.txt", root},
                                    {"scene/probe.txt", probe},
                                    {"scene/probe_spec.txt", mirrorOnlyProbeSpec},
                                    {"scene/box.txt", "SPEC NODE scene/box_spec.txt\nt J 0 0 10 16\nscale J 0 8\n"},
                                    {"scene/box_spec.txt", redBox},
                                    {"textures/red.tga", solidTga(230, 40, 30)},
                                    {"scene/point.txt", "SPEC POINTLIGHT scene/point_spec.txt\nt J 0 10 10 8\n"},
                                    {"scene/point_spec.txt", "dim 64\nnear 0.25\nfar 40\nvar color\ns J 0 4 4 4 1\n"}});
    EXPECT_TRUE(scene.started());
    // Three frames: the light's shadow cube and the probe's cube view are drawn before the probe
    // is read.
    const Picture picture = scene.play(3, frameDelta);
    picture.keep(std::string("probe_lit_") + (box ? "box" : "") + (light ? "light" : ""));
    const ScreenPoint point = scene.project({0, 2, 0});
    EXPECT_TRUE(point.inFront);
    const math::Vec3 colour = picture.colourAround(point.x, point.y, 3);
    return std::pair<double, math::Vec3>(excess(colour, 0), colour);
  };
  const auto [litRed, litColour] = redInTheProbe(true, true);
  const auto [lightOnlyRed, lightOnlyColour] = redInTheProbe(false, true);
  EXPECT_GT(litRed, 40.0) << "the lit box does not show: " << litColour.x << " " << litColour.y << " " << litColour.z;
  EXPECT_LT(lightOnlyRed, 10.0) << "light only " << lightOnlyColour.x << " " << lightOnlyColour.y << " "
                                << lightOnlyColour.z;
}

}  // namespace
}  // namespace glowmere::frametest
