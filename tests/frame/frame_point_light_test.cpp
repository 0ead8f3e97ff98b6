// A point light in whole frames of small fixture scenes: the light it throws on the surfaces that
// face it, the shadow a box casts in its cube shadow map, and its flare hidden by geometry in front of it.
#include <gtest/gtest.h>

#include <string>

#include "frame_test_support.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

const std::string pointAbove = "SPEC POINTLIGHT scene/point_spec.txt\nt J 0 0 8 0\n";
// Four times as bright as white, so that its light outweighs the ambient term.
const std::string brightPointSpec = "dim 64\nnear 0.25\nfar 30\nvar color\ns J 0 4 4 4 1\n";
// An opaque box of edge 2 that neither glows nor reflects: only the light's diffuse term shows.
std::string boxAt(const std::string& position) { return "SPEC NODE scene/box_spec.txt\nt J 0 " + position + "\nscale J 0 2\n"; }

double meanAt(ScenePlayer& scene, const Picture& picture, const math::Vec3& world) {
  const ScreenPoint point = scene.project(world);
  EXPECT_TRUE(point.inFront);
  return picture.meanAround(point.x, point.y, 3);
}

struct Brightness {
  double boxTop, boxFront;            // the middles of the box's top face and of its face towards the eye
  double underTheLight, left, right;  // the ground at x = 0, -3 and 3
};

Brightness render(bool light, const std::string& boxPosition, const std::string& name) {
  std::string root = "child scene/eye.txt\nchild scene/ground.txt\nchild scene/box.txt\n";
  if (light) root += "child scene/point.txt\n";
  ScenePlayer scene("lit_scene", {{"scene/root.txt", root},
                                  {"scene/point.txt", pointAbove},
                                  {"scene/point_spec.txt", brightPointSpec},
                                  {"scene/box.txt", boxAt(boxPosition)}});
  EXPECT_TRUE(scene.started());
  // Two frames: the light's cube shadow view draws in the first, the main view reads it in the second.
  const Picture picture = scene.play(2, frameDelta);
  picture.keep(name);
  const math::Vec3 box = boxPosition == "0 3 0" ? math::Vec3{0, 3, 0} : math::Vec3{6, 3, 6};
  return {meanAt(scene, picture, {box.x, box.y + 1.0f, box.z}), meanAt(scene, picture, {box.x, box.y, box.z - 1.0f}),
          meanAt(scene, picture, {0, 0, 0}), meanAt(scene, picture, {-3, 0, 0}), meanAt(scene, picture, {3, 0, 0})};
}

// The point light hangs 8 above the ground's origin, over a box of edge 2 floating between them
// (its bottom at 2, its top at 4). The light reaches the box's top face, which faces it, and not
// the face towards the eye, which faces away from it; without the light the two faces are alike.
// The box shadows the ground at the origin, seen beneath the box, but not the points 3 to either
// side; moved aside, it shadows nothing there.
TEST(FramePointLight, LightsTheSurfacesFacingItAndItsCubeShadowFallsBeneathTheBox) {
  const Brightness unlit = render(false, "0 3 0", "point_unlit");
  const Brightness lit = render(true, "0 3 0", "point_shadow");
  const Brightness aside = render(true, "6 3 6", "point_box_aside");

  EXPECT_NEAR(unlit.boxTop, unlit.boxFront, 15.0);
  EXPECT_GT(lit.boxTop, lit.boxFront + 40.0)
      << "the light does not reach the face towards it: top " << lit.boxTop << ", front " << lit.boxFront;

  EXPECT_LT(lit.underTheLight, 0.5 * lit.left)
      << "no shadow beneath the box: " << lit.underTheLight << " beside " << lit.left;
  EXPECT_LT(lit.underTheLight, 0.5 * lit.right);
  EXPECT_GT(aside.underTheLight, 0.9 * aside.left) << "the box moved aside still shadows the origin";
  EXPECT_GT(aside.underTheLight, 2.0 * lit.underTheLight);
}

// Only an eye, a point light on screen and, in some cases, a box. The light's flare shows where
// the light is seen; a box between the eye and the light hides it, one behind the light (black, so
// that it shows nothing itself) does not.
TEST(FramePointLight, GeometryInFrontOfTheLightHidesItsFlare) {
  struct Case {
    const char* name;
    std::string box;  // "" for none
    bool flare;
  };
  // The eye at (0, 9, -12) sees the light at (0, 3, 8); (0, 6, -2) lies halfway between them.
  const std::string blackBoxSpec = "mesh meshes/cube.obj\nsoundColor F\nvar material\ns J 0 0 0 0 0\n";
  const Case cases[] = {
      {"no box", "", true},
      {"a box between the eye and the light", "SPEC NODE scene/box_spec.txt\nt J 0 0 6 -2\nscale J 0 3\n", false},
      {"a box behind the light", "SPEC NODE scene/box_spec.txt\nt J 0 0 -1 18\nscale J 0 6\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = "child scene/eye.txt\nchild scene/point.txt\n";
    if (!c.box.empty()) root += "child scene/box.txt\n";
    ScenePlayer scene("lit_scene", {{"scene/root.txt", root},
                                    {"scene/point.txt", "SPEC POINTLIGHT scene/point_spec.txt\nt J 0 0 3 8\n"},
                                    {"scene/box.txt", c.box},
                                    {"scene/box_spec.txt", blackBoxSpec}});
    ASSERT_TRUE(scene.started());
    const Picture picture = scene.play(2, frameDelta);
    picture.keep(std::string("flare_depth_") + std::to_string(&c - cases));
    const ScreenPoint light = scene.project({0, 3, 8});
    ASSERT_TRUE(light.inFront);
    const double nearLight = picture.meanAround(light.x, light.y, 4);
    if (c.flare) {
      EXPECT_GT(nearLight, 60.0) << "the flare is missing";
    } else {
      EXPECT_LT(nearLight, 10.0) << "the flare shows through the box";
    }
  }
}

}  // namespace
}  // namespace glowmere::frametest
