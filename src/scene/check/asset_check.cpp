#include "scene/check/asset_check.h"

#include "formats/mesh_import.h"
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
  if (importMeshData(path)) return true;
  report.error("mesh file '" + path +
               "' cannot be imported: its first mesh must have triangles and at most 65536 vertices");
  return false;
}

bool checkMusicFile(const std::string& path, const LineReport& report) {
  const std::string why = whyNotOpened(path);
  if (why.empty()) return true;
  report.warning("cannot read music file '" + path + "': " + why + ": the scene plays in silence");
  return false;
}

}  // namespace glowmere
