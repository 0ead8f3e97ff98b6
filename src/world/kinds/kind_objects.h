#pragma once

#include <cstdint>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "description/kind_specs.h"
#include "world/view_camera.h"

namespace glowmere {

struct GpuMesh;
struct RenderTarget;
class StandardGeometryEffect;
class EnvGeometryEffect;
class WaterEffect;

// The kind objects of the node kinds. Each starts with its `shown` byte, which the node's
// shownFlag points at: only meshes, probes and water surfaces take part in visibility.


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
