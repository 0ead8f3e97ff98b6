#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/mesh_data.h"
#include "platform/gfx/image_loader.h"

namespace glowmere {

// A file a scene names that is read into memory before the GPU objects are made from it.
struct AssetFile {
  enum class Kind { mesh, image };
  Kind kind;
  std::string path;
};

class AssetPrefetchWork;

// Reads and decodes the files, in their order, on a thread of its own while the caller goes on
// (making the device, targets and views). While it lives, importMesh and loadTexture take a listed
// file's data from it, waiting while the file is still being read, and only make the GPU objects.
// A file that is not listed, or that could not be read ahead, is read where it is needed as it
// would be without a prefetch, so that what is said about a broken file is said there and then;
// reading ahead says nothing. What it holds stays within `maxBytes` (decoded images with their mip
// chains, imported meshes): an image whose header states a size beyond what is left, and every
// file once the limit is reached, is not read ahead. One lives at a time; it is made and ended on
// the thread that makes GPU objects, and ending it stops the reading and frees what it read.
class AssetPrefetch {
 public:
  explicit AssetPrefetch(std::vector<AssetFile> files, uint64_t maxBytes = UINT64_MAX);
  ~AssetPrefetch();
  AssetPrefetch(const AssetPrefetch&) = delete;
  AssetPrefetch& operator=(const AssetPrefetch&) = delete;

 private:
  AssetPrefetchWork* work;
};

// What the living prefetch read of a listed file, or null (no prefetch, the file is not listed as
// that kind, or it could not be read). Stays valid until the prefetch ends.
const MeshData* prefetchedMesh(const std::string& path);
const gfx::MipChain* prefetchedImage(const std::string& path);

}  // namespace glowmere
