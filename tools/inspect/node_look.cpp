/*
 * Builds a JSON description of how one scene node looks in a given frame slot. The node's kind is
 * found by comparing its update callback with each known update function, and its kindData is then
 * cast to the matching data type. Mesh nodes and environment probes share meshLook. meshLook
 * rereads the scene file to find the SPEC path, then rereads that spec file for the mesh and
 * texture paths. The "loaded" flags do not come from those files: they come from the node's live
 * mesh and texture pointers. Lights, the eye and water read their values straight from the kind
 * data at the slot.
 */
#include "node_look.h"

#include <map>

#include "formats/text_reader.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_updates.h"

namespace glowmere::inspect {

namespace {

using Json = nlohmann::ordered_json;

// Written as [r, g, b, a].
Json toJson(const math::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The path of the first SPEC line of the scene file with the node's kind word: with several, the
// first usable one gives the node its kind.
std::string specPathOf(const std::string& sceneFile, const char* kindWord) {
  std::string path;
  // The reason text from readTextLines is not used; an unreadable file or a file with no match
  // gives an empty path.
  std::string why;
  readTextLines(
      sceneFile,
      [&](std::size_t, const TokenList& tokens) {
        // Example: with kindWord "ENV", the line "SPEC ENV probes/a.txt" gives "probes/a.txt".
        // Lines with fewer than three tokens are skipped, and the emptiness check keeps the first
        // match.
        if (path.empty() && tokens.size() >= 3 && tokens[0] == "SPEC" && tokens[1] == kindWord) path = tokens[2];
      },
      why);
  return path;
}

// The last path of each file line ("mesh", "tex", "atttex", "normtex") of a spec file: each line
// replaces what the one before it loaded.
std::map<std::string, std::string> filesOf(const std::string& specFile) {
  std::map<std::string, std::string> files;
  std::string why;
  readTextLines(
      specFile,
      [&](std::size_t, const TokenList& tokens) {
        // Blank lines and lines with a bare keyword carry no path.
        if (tokens.size() < 2) return;
        if (tokens[0] == "mesh" || tokens[0] == "tex" || tokens[0] == "atttex" || tokens[0] == "normtex") {
          // Map assignment lets a later line win, so "tex a.png" followed by "tex b.png" leaves
          // b.png.
          files[tokens[0]] = tokens[1];
        }
      },
      why);
  return files;
}

// The path is null when the spec file never names that line. "loaded" is reported on its own, so a
// named file can show as not loaded and a loaded one can show no path.
Json fileJson(const std::map<std::string, std::string>& files, const char* line, bool loaded) {
  const auto found = files.find(line);
  return {{"path", found != files.end() ? Json(found->second) : Json(nullptr)}, {"loaded", loaded}};
}

// A texture counts only when the target exists and also has a shader view.
bool loaded(const RenderTarget* texture) { return texture != nullptr && texture->shaderView != nullptr; }

// Works for any kind data that has mesh, tex, atttex, normtex, soundColor, material and meshColor;
// here that is MeshNodeData and EnvProbeData. The mesh counts as loaded when its pointer is
// non-null.
template <typename MeshKind>
Json meshLook(const MeshKind& data, const std::string& specFile, int slot) {
  const auto files = filesOf(specFile);
  return {{"spec", specFile},
          {"mesh", fileJson(files, "mesh", data.mesh != nullptr)},
          {"tex", fileJson(files, "tex", loaded(data.tex))},
          {"atttex", fileJson(files, "atttex", loaded(data.atttex))},
          {"normtex", fileJson(files, "normtex", loaded(data.normtex))},
          {"soundColor", data.soundColor},
          {"material", toJson(data.material.value[slot])},
          {"meshColor", toJson(data.meshColor.value[slot])}};
}

// The quad's extent along x and z, from its bounds.
Json waterSize(const WaterData& water) {
  // Without a mesh or its bounds the size is null rather than a guess.
  if (water.mesh == nullptr || water.mesh->bounds == nullptr) return nullptr;
  const math::Vec4* corners = water.mesh->bounds->corners;
  // Width is corners[1].x minus corners[0].x; depth is corners[0].z minus corners[2].z. Example: x
  // values -2 and 2 and z values 3 and -3 give [4, 6].
  return Json::array({corners[1].x - corners[0].x, corners[0].z - corners[2].z});
}

}  // namespace

Json nodeLookJson(const SceneNode& node, const std::string& sceneFile, int slot) {
  // A node without kind data has no look at all.
  if (node.kindData == nullptr) return nullptr;
  if (node.updateKind == updateMeshNode) {
    return meshLook(*static_cast<const MeshNodeData*>(node.kindData), specPathOf(sceneFile, "NODE"), slot);
  }
  if (node.updateKind == updateEnvProbe) {
    const auto& probe = *static_cast<const EnvProbeData*>(node.kindData);
    // A probe is reported like a mesh node, with its on/off state for the slot added.
    Json look = meshLook(probe, specPathOf(sceneFile, "ENV"), slot);
    look["active"] = probe.activity.active[slot];
    return look;
  }
  if (node.updateKind == updateEye) {
    const auto& eye = *static_cast<const EyeData*>(node.kindData);
    return {{"spec", specPathOf(sceneFile, "EYE")}, {"fieldOfView", eye.fieldOfView.value[slot]}};
  }
  if (node.updateKind == updateSpotLight) {
    const auto& light = *static_cast<const SpotLightData*>(node.kindData);
    return {{"spec", specPathOf(sceneFile, "LIGHT")},
            {"angle", light.angle.value[slot]},
            {"color", toJson(light.color.value[slot])},
            {"active", light.activity.active[slot]}};
  }
  if (node.updateKind == updatePointLight) {
    const auto& light = *static_cast<const PointLightData*>(node.kindData);
    return {{"spec", specPathOf(sceneFile, "POINTLIGHT")},
            {"color", toJson(light.color.value[slot])},
            {"active", light.activity.active[slot]}};
  }
  if (node.updateKind == updateWater) {
    const auto& water = *static_cast<const WaterData*>(node.kindData);
    return {{"spec", specPathOf(sceneFile, "WATER")},
            {"size", waterSize(water)},
            {"waterSpeed", water.waterSpeed},
            {"material", toJson(water.material.value[slot])},
            {"color", toJson(water.color.value[slot])},
            {"active", water.activity.active[slot]}};
  }
  // Any other update callback is not a known kind, so it gives null.
  return nullptr;
}

}  // namespace glowmere::inspect
