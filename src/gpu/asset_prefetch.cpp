/*
 * Reads the listed mesh and image files ahead on a background thread and hands their decoded data
 * to the loaders on the calling thread. AssetPrefetch owns one AssetPrefetchWork and records it in
 * a file-wide pointer, which prefetchedMesh and prefetchedImage consult. The reading thread fills
 * the entries in list order, stores each one under the mutex and wakes any waiters. A lookup
 * blocks on the condition variable until its entry is done. The stopping flag, the done flags and
 * the entry contents are shared under the mutex, while the byte budget belongs to the reading
 * thread alone.
 */
#include "gpu/asset_prefetch.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "formats/mesh_import.h"
#include "gpu/render_target.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"

namespace glowmere {

namespace {

// The work object that lookups use, or null when none lives. Only AssetPrefetch sets and clears
// it.
AssetPrefetchWork* living = nullptr;

}  // namespace

class AssetPrefetchWork {
 public:
  AssetPrefetchWork(std::vector<AssetFile> files, uint64_t maxBytes) : entries(files.size()), bytesLeft(maxBytes) {
    for (size_t i = 0; i < files.size(); ++i) entries[i].file = std::move(files[i]);
    // std::thread throws system_error when no thread can be started.
    try {
      reader = std::thread([this] { readAll(); });
    } catch (const std::system_error&) {
      // No thread: every file is read where it is needed.
      const std::lock_guard<std::mutex> lock(mutex);
      // With every entry marked done and nothing read, each lookup returns null at once instead of
      // waiting.
      for (Entry& entry : entries) entry.done = true;
    }
  }

  ~AssetPrefetchWork() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    // The thread sees `stopping` before its next file and leaves. A file already being read is
    // finished first.
    if (reader.joinable()) reader.join();
  }

  const MeshData* mesh(const std::string& path) {
    const Entry* entry = ready(AssetFile::Kind::mesh, path);
    // Null also when the mesh failed to import or was dropped for the budget.
    return entry != nullptr && entry->mesh ? &*entry->mesh : nullptr;
  }

  const gfx::MipChain* image(const std::string& path) {
    const Entry* entry = ready(AssetFile::Kind::image, path);
    return entry != nullptr && !entry->chain.empty() ? &entry->chain : nullptr;
  }

 private:
  struct Entry {
    AssetFile file;
    bool done = false;
    std::optional<MeshData> mesh;
    gfx::MipChain chain;
  };

  void readAll() {
    const os::QuietDebugOutput quiet;
    for (Entry& entry : entries) {
      {
        const std::lock_guard<std::mutex> lock(mutex);
        // The stop request is checked only between files.
        if (stopping) break;
      }
      std::optional<MeshData> mesh;
      gfx::MipChain chain;
      if (entry.file.kind == AssetFile::Kind::mesh) {
        mesh = importMeshData(entry.file.path);
        // A mesh larger than what is left is dropped and nothing is charged, so smaller files
        // later in the list may still fit.
        if (mesh && !fitsAndTakes(meshBytesOf(*mesh))) mesh.reset();
      } else if (imageFits(entry.file.path)) {
        gfx::decodeMipChain(entry.file.path.c_str(), chain);
        if (!chain.empty() && !fitsAndTakes(chainBytesOf(chain))) chain = gfx::MipChain{};
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        // The file is read outside the lock, so waiting lookups are held up only while the results
        // are stored.
        entry.mesh = std::move(mesh);
        entry.chain = std::move(chain);
        entry.done = true;
      }
      finished.notify_all();
    }
  }

  static uint64_t meshBytesOf(const MeshData& mesh) {
    return mesh.vertices.size() * sizeof(MeshVertex) + mesh.indices.size() * sizeof(uint16_t);
  }
  static uint64_t chainBytesOf(const gfx::MipChain& chain) {
    // The top level is counted as 4 bytes per pixel from its size; the smaller levels are counted
    // by their stored pixel bytes.
    uint64_t bytes = static_cast<uint64_t>(chain.top.width) * chain.top.height * 4;
    for (const gfx::MipLevel& level : chain.smaller) bytes += level.pixels.size();
    return bytes;
  }

  // Whether what was read fits in what is left of the limit, taking it if so.
  bool fitsAndTakes(uint64_t bytes) {
    if (bytes > bytesLeft) return false;
    bytesLeft -= bytes;
    return true;
  }

  // Whether the image the header describes may fit; one whose header cannot be read is left to
  // the decoding, which fails on it.
  bool imageFits(const std::string& path) const {
    int width = 0;
    int height = 0;
    // A negative result means the size could not be read.
    if (gfx::readImageSize(path.c_str(), width, height) < 0) return true;
    return loadedTextureBytes(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) <= bytesLeft;
  }

  // The entry of the file once it has been read; null when it is not listed.
  const Entry* ready(AssetFile::Kind kind, const std::string& path) {
    for (const Entry& entry : entries) {
      if (entry.file.kind != kind || entry.file.path != path) continue;
      // The first entry that matches kind and path is the one served. The lock is taken only for
      // the wait on its done flag.
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return entry.done; });
      return &entry;
    }
    return nullptr;
  }

  std::vector<Entry> entries;
  std::mutex mutex;
  std::condition_variable finished;
  bool stopping = false;
  uint64_t bytesLeft;  // the reading thread's alone
  std::thread reader;
};

AssetPrefetch::AssetPrefetch(std::vector<AssetFile> files, uint64_t maxBytes) : work(nullptr) {
  // A second prefetch while one lives, or an empty list, makes nothing. `work` stays null, and its
  // destructor then does nothing.
  if (living != nullptr || files.empty()) return;
  work = new AssetPrefetchWork(std::move(files), maxBytes);
  living = work;
}

AssetPrefetch::~AssetPrefetch() {
  if (work == nullptr) return;
  // Cleared before the delete, so lookups no longer reach the work object while it is being
  // stopped.
  living = nullptr;
  delete work;
}

const MeshData* prefetchedMesh(const std::string& path) { return living != nullptr ? living->mesh(path) : nullptr; }

const gfx::MipChain* prefetchedImage(const std::string& path) {
  return living != nullptr ? living->image(path) : nullptr;
}

}  // namespace glowmere
