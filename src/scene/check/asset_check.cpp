#include "scene/check/asset_check.h"

#include <algorithm>

#include "formats/mesh_import.h"
#include "gpu/render_target.h"
#include "platform/audio/music_probe.h"
#include "platform/gfx/image_loader.h"
#include "platform/os/regular_file.h"
#include "formats/scene_folder.h"

namespace glowmere {

namespace {

// Why the player does not open the file (missing, no regular file, too large); empty when it does.
std::string whyNotOpened(const std::string& path) { return os::whyNotReadable(path, os::maxAssetFileBytes); }

// What is reported at a line naming a file that cannot be used, for the file as the line spells it.
std::string whyUnusable(const char* what, const std::string& path, const std::string& notOpened,
                        const std::string& notMade) {
  if (!notOpened.empty()) return std::string("cannot read ") + what + " file '" + path + "': " + notOpened;
  return std::string(what) + " file '" + path + "' " + notMade;
}

// The importer leaves what a mesh file lacks at zero: without normals no light shades the mesh,
// without texture coordinates each texture shows one texel all over it.
void checkMeshAttributes(const std::string& path, const MeshData& mesh, const LineReport& report) {
  const auto has = [&](auto attribute) { return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), attribute); };
  if (!has([](const MeshVertex& v) { return v.normal[0] != 0.0f || v.normal[1] != 0.0f || v.normal[2] != 0.0f; })) {
    report.warning("mesh file '" + path + "' has no normals: the lights cannot shade it, and it shows as a flat blob");
  }
  if (!has([](const MeshVertex& v) { return v.texCoord[0] != 0.0f || v.texCoord[1] != 0.0f; })) {
    report.warning("mesh file '" + path +
                   "' has no texture coordinates: each of its textures shows one texel all over the mesh");
  }
}

}  // namespace

bool AssetChecks::image(const std::string& path, const LineReport& report) {
  auto [entry, first] = images_.try_emplace(sceneFileIdentity(path));
  Verdict& verdict = entry->second;
  if (first) {
    // Decoded as the texture loader decodes it, with its limits, but without a device.
    verdict.notOpened = whyNotOpened(path);
    gfx::ImagePixels pixels;
    if (verdict.notOpened.empty() && gfx::decodeImageFile(path.c_str(), pixels) >= 0) {
      verdict.usable = true;
      verdict.size = "its " + std::to_string(pixels.width) + " x " + std::to_string(pixels.height) + " pixels";
      verdict.bytes = loadedTextureBytes(static_cast<uint32_t>(pixels.width), static_cast<uint32_t>(pixels.height));
    }
  }
  if (!verdict.usable) {
    report.error(whyUnusable("image", path, verdict.notOpened,
                             "cannot be decoded, or is larger than " + std::to_string(gfx::maxImageSide) +
                                 " pixels a side or " + std::to_string(gfx::maxImagePixels) +
                                 " pixels: the texture shows nothing"));
  }
  return verdict.usable;
}

bool AssetChecks::mesh(const std::string& path, const LineReport& report) {
  auto [entry, first] = meshes_.try_emplace(sceneFileIdentity(path));
  Verdict& verdict = entry->second;
  if (first) {
    verdict.notOpened = whyNotOpened(path);
    if (verdict.notOpened.empty()) {
      if (const auto mesh = importMeshData(path)) {
        checkMeshAttributes(path, *mesh, report);
        verdict.usable = true;
        verdict.size = "its " + std::to_string(mesh->vertices.size()) + " vertices and " +
                       std::to_string(mesh->indices.size()) + " indices";
        verdict.bytes = meshBytes(mesh->vertices.size(), mesh->indices.size());
      }
    }
  }
  if (!verdict.usable) {
    report.error(whyUnusable("mesh", path, verdict.notOpened,
                             "cannot be imported: its first mesh must have triangles and at most 65536 vertices"));
  }
  return verdict.usable;
}

bool AssetChecks::load(Verdict& verdict, const std::string& path, const LineReport& report) {
  if (!verdict.usable) return false;
  if (!verdict.loaded) {
    verdict.loaded = true;
    verdict.fitted = budget_.fits(verdict.bytes);
    if (verdict.fitted) {
      budget_.take(verdict.bytes);
    } else {
      report.error(path + " is not loaded: " + verdict.size + " " + budget_.whyNot(verdict.bytes));
    }
  }
  return verdict.fitted;
}

bool AssetChecks::loadImage(const std::string& path, const LineReport& report) {
  const auto entry = images_.find(sceneFileIdentity(path));
  return entry != images_.end() && load(entry->second, path, report);
}

bool AssetChecks::loadMesh(const std::string& path, const LineReport& report) {
  const auto entry = meshes_.find(sceneFileIdentity(path));
  return entry != meshes_.end() && load(entry->second, path, report);
}

bool AssetChecks::viewFits(const ViewRequest& view, const LineReport& report) const {
  if (budget_.fits(view.bytes())) return true;
  report.error(view.what() + " is not made: its targets " + budget_.whyNot(view.bytes()) + ": the node is dropped");
  return false;
}

bool checkMusicFile(const std::string& path, const LineReport& report) {
  const std::string why = whyNotOpened(path);
  if (!why.empty()) {
    report.warning("cannot read music file '" + path + "': " + why + ": the scene plays in silence");
    return false;
  }
  // The decoders' own reasons ("I am done with this track") say little to an author.
  std::string error;
  if (audio::probeMusicFile(path, error)) return true;
  report.warning("music file '" + path + "' does not open as music (MP3, Ogg Vorbis, WAV): the scene plays in silence");
  return false;
}

}  // namespace glowmere
