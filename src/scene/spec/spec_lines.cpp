/*
 * Turns parsed spec-file tokens into track keys and numbers, and loads the assets a spec file
 * names once reading is done.
 */
#include "scene/spec/spec_lines.h"

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "scene/scene_assets.h"

namespace glowmere {

void addScalarKeyLine(ScalarTrack& track, const TokenList& tokens, double factor) {
  TrackKey key;
  float value = 0.0f;
  // The value is widened to double for the scaling, so an angle of 0.5 with specFilePi becomes
  // about 1.5708 radians before it is narrowed back to float.
  if (parseScalarKey(tokens, key, value)) addKey(track, key, static_cast<float>(static_cast<double>(value) * factor));
}

void addColorKeyLine(ColorTrack& track, const TokenList& tokens) {
  TrackKey key;
  math::Color value;
  if (parseColorKey(tokens, key, value)) addKey(track, key, value);
}

void addActivityKeyLine(ActivityTrack& track, const TokenList& tokens) {
  float duration = 0.0f;
  bool state = false;
  if (parseActivityKey(tokens, duration, state)) addKey(track, duration, state);
}

int32_t parseIntOr(const std::string& token, int32_t fallback) {
  const int32_t value = parseInt(token);
  // Only negative values fall back: "dim -1" gives the fallback, while "dim 0" stays 0.
  return value < 0 ? fallback : value;
}

float parseFloatOr(const std::string& token, float fallback) {
  const float value = parseFloat(token);
  return value < 0.0f ? fallback : value;
}

void SpecAssetLines::load(const std::string& specPath, GpuMesh*& mesh, RenderTarget*& tex, RenderTarget*& atttex,
                          RenderTarget*& normtex) const {
  // Mesh lines are tried from the last one back. The old mesh is destroyed only when a newer
  // line's import succeeds, and if none succeeds the field is left as it was.
  for (auto line = meshes_.rbegin(); line != meshes_.rend(); ++line) {
    if (GpuMesh* made = importSceneMesh(line->path, {specPath, line->line})) {
      destroyGpuMesh(mesh);
      mesh = made;
      break;
    }
  }
  RenderTarget** const fields[] = {&tex, &atttex, &normtex};
  for (int field = 0; field < 3; ++field) {
    const Line& line = textures_[field];
    if (line.line == 0) continue;
    destroyRenderTarget(*fields[field]);
    // A missing image is no error here: the texture simply has nothing to show.
    *fields[field] = loadSceneTexture(line.path, {specPath, line.line});
  }
}

}  // namespace glowmere
