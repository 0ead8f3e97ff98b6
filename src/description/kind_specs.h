#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "description/keyword_tables.h"

namespace glowmere {

// What the spec files of the node kinds say, as plain values: the tracks their key lines fill, the
// sizes and distances of their views, and the mesh and image files they name. Reading a spec file
// gives one of these; building the node makes the kind's objects from it. The values a kind starts
// with are the ones a file without such lines keeps.

inline const math::Color defaultMaterial{0.2f, 1.0f, 2.0f, 3.0f};
// The field of view the main camera starts with; an eye without keys keeps it.
inline constexpr float defaultEyeFieldOfView = 0.7853982f;  // pi / 4
// The cone angle a spot light's view starts with; a light without angle keys keeps it.
inline constexpr float defaultSpotAngle = 0.25f;
inline const math::Color defaultLightColor{0.5f, 0.5f, 0.5f, 1.0f};

// A file a spec file's line names, and the line (from 1; 0: no such line).
struct NamedFile {
  std::string path;
  std::size_t line = 0;
};

// The files of a textured kind: every mesh line in file order (the kind takes the last whose file
// gives a mesh), and the last line of each texture field, in the order tex, atttex, normtex.
struct SpecFiles {
  enum Texture { tex, atttex, normtex };
  std::vector<NamedFile> meshes;
  std::array<NamedFile, 3> textures;
};

// The sizes a spec file gives its kind's view, in pixels: "w" and "h" of a spot light's shadow
// map, "dim" of each face of a cube (negative values replaced by the default).
struct ViewSizes {
  int32_t width = defaultViewSize;
  int32_t height = defaultViewSize;
  int32_t faceSize = defaultViewSize;
  bool operator==(const ViewSizes&) const = default;
};

// What every kind's spec has: the file it was read from, the files it names (only the textured
// kinds name any) and the sizes of its view (only the kinds with a view read them).
struct KindSpec {
  virtual ~KindSpec() = default;
  std::string file;
  SpecFiles files;
  ViewSizes viewSizes;
};

// "NODE": a textured mesh.
struct MeshSpec : KindSpec {
  bool soundColor = true;  // colour from the global sound colour instead of meshColor
  ColorTrack material{defaultMaterial};
  ColorTrack meshColor{math::Color{0.0f, 0.0f, 0.0f, 0.0f}};
};

// "ENV": a mesh lit by the cube map its own cube view renders around it.
struct EnvProbeSpec : KindSpec {
  bool soundColor = true;
  ColorTrack material{defaultMaterial};
  ActivityTrack activity;  // without keys the probe is on
  ColorTrack meshColor{math::Color{0.0f, 0.0f, 0.0f, 1.0f}};
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

// "EYE": drives the main view's camera.
struct EyeSpec : KindSpec {
  ScalarTrack fieldOfView{defaultEyeFieldOfView};  // radians
};

// "LIGHT": a spot light with a 2D shadow view.
struct SpotLightSpec : KindSpec {
  ScalarTrack angle{defaultSpotAngle};  // radians
  ColorTrack color{defaultLightColor};
  ActivityTrack activity;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

// "POINTLIGHT": a point light with a cube shadow view.
struct PointLightSpec : KindSpec {
  ColorTrack color{defaultLightColor};
  ActivityTrack activity;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

// "WATER": a flat quad with a mirror view.
struct WaterSpec : KindSpec {
  ColorTrack material{defaultMaterial};
  ColorTrack color{math::Color{0.0f, 0.0f, 1.0f, 1.0f}};
  ActivityTrack activity;
  float width = 15.0f;  // of the quad, along x
  float depth = 15.0f;  // along z
  float waterSpeed = 20.0f;  // the drawing divides the time by it
};

}  // namespace glowmere
