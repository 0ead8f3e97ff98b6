// Spec files read into their kinds' specs, as plain values, without a device: each case is the
// text of one spec file of one kind and what its spec then holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "description/kinds/spec_kinds.h"
#include "description/scene_reader.h"

namespace glowmere {
namespace {

// The kind picks which reader parses the text, and expect checks the spec that reader produces.
struct SpecCase {
  const char* name;
  const SpecKind* kind;
  const char* text;
  std::function<void(const KindSpec&)> expect;
};

// Wraps a check written for one concrete spec type. If the kind produced a different type, the
// dynamic_cast gives null and the ASSERT fails the case and returns, so expect never sees a null
// spec.
template <typename Spec>
std::function<void(const KindSpec&)> as(std::function<void(const Spec&)> expect) {
  return [expect](const KindSpec& spec) {
    const auto* typed = dynamic_cast<const Spec*>(&spec);
    ASSERT_NE(typed, nullptr) << "the kind's own spec";
    expect(*typed);
  };
}

const SpecCase specCases[] = {
    {"mesh keys go to the selected variable", &meshSpecKind,
     "mesh meshes/tri.obj\ntex textures/none.png\ns J 0 0.5 1 1 2\nvar isActive\ns J 0 0.25 1 1 2\n"
     "var meshColor\ns J 0 1 0 0 1\nsoundColor false\n",
     as<MeshSpec>([](const MeshSpec& mesh) {
       // An s key goes to the selected variable. "var isActive" is not a NODE variable, so
       // material stays selected and both keys land there. The later "var meshColor" then selects
       // the mesh colour.
       ASSERT_EQ(mesh.material.keys.size(), 2u) << "isActive is no NODE variable";
       EXPECT_EQ(mesh.material.values[1].r, 0.25f);
       EXPECT_EQ(mesh.meshColor.value[0].r, 1.0f);
       EXPECT_FALSE(mesh.soundColor);
       ASSERT_EQ(mesh.files.meshes.size(), 1u);
       EXPECT_EQ(mesh.files.meshes[0].path, "meshes/tri.obj");
       EXPECT_EQ(mesh.files.textures[SpecFiles::tex].path, "textures/none.png");
       EXPECT_EQ(mesh.files.textures[SpecFiles::tex].line, 2u);
       EXPECT_EQ(mesh.files.textures[SpecFiles::normtex].line, 0u) << "no normtex line";
     })},
    {"a probe keeps its defaults", &envProbeSpecKind, "mesh meshes/tri.obj\nvar isActive\ns 5 J\n",
     as<EnvProbeSpec>([](const EnvProbeSpec& probe) {
       EXPECT_EQ(probe.activity.durations.size(), 1u);
       EXPECT_EQ(probe.meshColor.value[0].a, 1.0f);
       // No w, h or dim lines, so the view sizes keep defaultViewSize, and the planes keep near 1
       // and far 100.
       EXPECT_EQ(probe.viewSizes.faceSize, defaultViewSize);
       EXPECT_EQ(probe.nearPlane, 1.0f);
       EXPECT_EQ(probe.farPlane, 100.0f);
     })},
    {"a spot light's angle is in half turns and a negative size falls back", &spotLightSpecKind,
     "s J 0 0.25\nw 64\nh -2\nnear 2\nvar color\ns J 0 1 0 0 1\n",
     as<SpotLightSpec>([](const SpotLightSpec& spot) {
       // An angle of 0.25 half turns is 0.25 × π = 0.7853982 radians.
       EXPECT_EQ(spot.angle.value[0], 0.7853982f);
       EXPECT_EQ(spot.color.value[0].r, 1.0f);
       EXPECT_EQ(spot.color.value[0].g, 0.0f);
       EXPECT_EQ(spot.viewSizes.width, 64);
       // "w 64" is kept, while "h -2" is replaced by 256.
       EXPECT_EQ(spot.viewSizes.height, 256) << "a negative height falls back to 256";
       EXPECT_EQ(spot.nearPlane, 2.0f);
     })},
    {"a point light has no angle", &pointLightSpecKind, "var angle\ns J 0 0 1 0 1\ndim 32\n",
     as<PointLightSpec>([](const PointLightSpec& point) {
       // "var angle" is no point-light variable, so color stays selected and takes the key (0, 1,
       // 0, 1).
       EXPECT_EQ(point.color.value[0].g, 1.0f) << "angle is no point-light variable: color stays selected";
       EXPECT_EQ(point.viewSizes.faceSize, 32);
     })},
    {"an eye reads no variable names", &eyeSpecKind, "var nothing\ns J 0 0.5\n",
     as<EyeSpec>([](const EyeSpec& eye) { EXPECT_EQ(eye.fieldOfView.value[0], 1.5707964f); })},
    {"a water surface's negative width falls back", &waterSpecKind, "w -3\nh 10\nwaterSpeed 0\n",
     as<WaterSpec>([](const WaterSpec& water) {
       // "w -3" falls back to 15, and the h line sets the depth.
       EXPECT_EQ(water.width, 15.0f);
       EXPECT_EQ(water.depth, 10.0f);
       EXPECT_EQ(water.waterSpeed, 0.0f);
     })},
    {"a light without keys keeps its colour", &spotLightSpecKind, "",
     as<SpotLightSpec>([](const SpotLightSpec& spot) {
       // An empty file leaves both the colour and the angle at their defaults.
       EXPECT_EQ(spot.color.value[0].r, defaultLightColor.r);
       EXPECT_EQ(spot.angle.value[0], defaultSpotAngle);
     })},
};

TEST(SpecKinds, ReadTheirFilesIntoPlainSpecs) {
  TempFolder folder;
  // The working folder moves to the temp root, so the relative "spec.txt" is found there. Each
  // case rewrites that one file.
  const InFolder in(folder.root());
  for (const SpecCase& c : specCases) {
    SCOPED_TRACE(c.name);
    folder.write("spec.txt", c.text);
    // The KindLine is filled in as the scene reader would fill it. readKindLine then reads the
    // named file and stores the kind's spec in line.spec.
    KindLine line;
    line.kind = c.kind;
    line.specFile = "spec.txt";
    line.line = 1;
    std::vector<Finding> findings;
    readKindLine(line, {}, findings);
    ASSERT_NE(line.spec, nullptr);
    // The spec records the file it was read from.
    EXPECT_EQ(line.spec->file, "spec.txt");
    c.expect(*line.spec);
  }
}

TEST(SpecKinds, AFileThatCannotBeReadGivesNoSpecAndTellsTheUser) {
  TempFolder folder;
  const InFolder in(folder.root());
  KindLine line;
  line.kind = &meshSpecKind;
  line.specFile = "missing.txt";
  line.line = 1;
  std::vector<Finding> findings;
  testing::internal::CaptureStderr();
  // The options {true, nullptr} print the failure to stderr, where the earlier test passed {}.
  readKindLine(line, {true, nullptr}, findings);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no such file"), std::string::npos);
  EXPECT_EQ(line.spec, nullptr);
  // specRead is set even though no spec was made, so the line still counts as tried.
  EXPECT_TRUE(line.specRead);
}

}  // namespace
}  // namespace glowmere
