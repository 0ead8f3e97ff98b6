#include "scene/check/asset_check.h"

#include <algorithm>

#include "formats/mesh_import.h"
#include "platform/audio/music_probe.h"
#include "platform/gfx/image_loader.h"
#include "platform/os/regular_file.h"

namespace glowmere {

namespace {

// Why the player does not open the file (missing, no regular file, too large); empty when it does.
std::string whyNotOpened(const std::string& path) { return os::whyNotReadable(path, os::maxAssetFileBytes); }

bool checkOpens(const char* what, const std::string& path, const LineReport& report) {
  const std::string why = whyNotOpened(path);
  if (why.empty()) return true;
  report.error(std::string("cannot read ") + what + " file '" + path + "': " + why);
  return false;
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

bool checkImageFile(const std::string& path, const LineReport& report) {
  if (!checkOpens("image", path, report)) return false;
  // Decoded as the texture loader decodes it, with its limits, but without a device.
  gfx::ImagePixels image;
  if (gfx::decodeImageFile(path.c_str(), image) >= 0) return true;
  report.error("image file '" + path + "' cannot be decoded, or is larger than " + std::to_string(gfx::maxImageSide) +
               " pixels a side or " + std::to_string(gfx::maxImagePixels) + " pixels: the texture shows nothing");
  return false;
}

bool checkMeshFile(const std::string& path, const LineReport& report) {
  if (!checkOpens("mesh", path, report)) return false;
  if (const std::optional<MeshData> mesh = importMeshData(path)) {
    checkMeshAttributes(path, *mesh, report);
    return true;
  }
  report.error("mesh file '" + path +
               "' cannot be imported: its first mesh must have triangles and at most 65536 vertices");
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
