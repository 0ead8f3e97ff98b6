#pragma once

#include <cstdint>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "world/view_camera.h"

namespace glowmere {

struct GpuMesh;
struct RenderTarget;
class StandardGeometryEffect;
class EnvGeometryEffect;
class WaterEffect;

// The kind objects of the node kinds. Each starts with its `shown` byte, which the node's
// shownFlag points at: only meshes, probes and water surfaces take part in visibility.

inline const math::Color defaultMaterial{0.2f, 1.0f, 2.0f, 3.0f};

// "NODE": a textured mesh.
struct MeshNodeData {
  uint8_t shown = 1;
  bool soundColor = true;  // colour from the global sound colour instead of meshColor
  GpuMesh* mesh = nullptr;
  RenderTarget* tex = nullptr;      // pixel-shader slot 0: albedo
  RenderTarget* atttex = nullptr;   // slot 1: attribute map
  RenderTarget* normtex = nullptr;  // slot 2: normal map
  ColorTrack material{defaultMaterial};
  ColorTrack meshColor{math::Color{0.0f, 0.0f, 0.0f, 0.0f}};
  StandardGeometryEffect* effect = nullptr;
};

// "ENV": a mesh lit by the cube map its own cube view renders around it.
struct EnvProbeData {
  uint8_t shown = 1;
  ActivityTrack activity;  // without keys the probe is on
  CubeCamera* cameraData = nullptr;
  int32_t viewId = -1;
  bool soundColor = true;
  GpuMesh* mesh = nullptr;
  RenderTarget* tex = nullptr;
  RenderTarget* atttex = nullptr;
  RenderTarget* normtex = nullptr;
  ColorTrack material{defaultMaterial};
  ColorTrack meshColor{math::Color{0.0f, 0.0f, 0.0f, 1.0f}};
  EnvGeometryEffect* effect = nullptr;
};

// The field of view the main camera starts with; an eye without keys keeps it.
inline constexpr float defaultEyeFieldOfView = 0.7853982f;  // pi / 4
// The cone angle a spot light's view starts with; a light without angle keys keeps it.
inline constexpr float defaultSpotAngle = 0.25f;
inline const math::Color defaultLightColor{0.5f, 0.5f, 0.5f, 1.0f};

// "EYE": drives the main view's camera.
struct EyeData {
  uint8_t shown = 0;
  ScalarTrack fieldOfView{defaultEyeFieldOfView};  // radians
  ViewCamera* cameraData = nullptr;
};

// "LIGHT": a spot light with a 2D shadow view.
struct SpotLightData {
  uint8_t shown = 0;
  ScalarTrack angle{defaultSpotAngle};  // radians
  ActivityTrack activity;
  ColorTrack color{defaultLightColor};
  ViewCamera* cameraData = nullptr;
};

// "POINTLIGHT": a point light with a cube shadow view.
struct PointLightData {
  uint8_t shown = 0;
  ColorTrack color{defaultLightColor};
  ActivityTrack activity;
  CubeCamera* cameraData = nullptr;
};

// "WATER": a flat quad with a mirror view.
struct WaterData {
  uint8_t shown = 1;
  GpuMesh* mesh = nullptr;
  ViewCamera* cameraData = nullptr;
  int32_t viewId = -1;
  ActivityTrack activity;
  float waterSpeed = 20.0f;  // the drawing divides the time by it
  ColorTrack material{defaultMaterial};
  ColorTrack color{math::Color{0.0f, 0.0f, 1.0f, 1.0f}};
  WaterEffect* effect = nullptr;
};

}  // namespace glowmere
