/*
 * Loads the scene's textures and meshes and charges them, and its render views, to one memory
 * budget. A SceneAssets object installs a single living cache for its lifetime. While it lives,
 * each file is made once by its identity, either taken over unchanged from the World being rebuilt
 * or loaded within the budget, and every caller gets its own shared record. On destruction the
 * entries move into the built World for the next rebuild, or are destroyed when no World was
 * given.
 */
#include "scene/scene_assets.h"

#include <filesystem>
#include <map>

#include "formats/scene_folder.h"
#include "gpu/asset_prefetch.h"
#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "platform/gfx/image_loader.h"
#include "platform/os/debug_output.h"
#include "formats/scene_folder.h"
#include "scene/scene_memory.h"

namespace glowmere {

// Each file made once, by the file as one name; each entry holds one reference of its own.
struct SceneAssetShares {
  SceneAssetShares(uint64_t limit, World* built, const World* previous)
      : budget(limit), built(built), previous(previous) {}
  SceneMemoryBudget budget;
  // Keyed by sceneFileIdentity; a file that failed keeps its entry too, so it is not tried again
  // in this build.
  std::map<std::string, BuiltFile> textures;
  std::map<std::string, BuiltFile> meshes;  // mesh null: the file gives no mesh
  // Null when the files are to be destroyed at the end rather than handed to a World.
  World* built;
  // The World whose unchanged files may be taken over; null when there is none.
  const World* previous;
};

namespace {

SceneAssetShares* living = nullptr;

std::string placeOf(const NamedAt& namedAt) {
  return namedAt.file + (namedAt.line > 0 ? ":" + std::to_string(namedAt.line) : std::string()) + ": ";
}

// Another record of the same loaded texture: its view, with a reference of its own.
RenderTarget* shareOf(const RenderTarget& texture) {
  auto* share = new RenderTarget;
  share->shaderView = texture.shaderView;
  if (share->shaderView != nullptr) share->shaderView->addRef();
  return share;
}

// Another record of the same mesh: its buffers, with references of their own, and a copy of its bounds.
GpuMesh* shareOf(const GpuMesh* mesh) {
  if (mesh == nullptr) return nullptr;
  auto* share = new GpuMesh(*mesh);
  // The bounds are copied, not shared, so each record owns its own.
  if (mesh->bounds != nullptr) share->bounds = new BoundingVolume(*mesh->bounds);
  if (share->vertexBuffer != nullptr) share->vertexBuffer->addRef();
  if (share->indexBuffer != nullptr) share->indexBuffer->addRef();
  return share;
}

// The file's size and time of last change: what tells a changed file from the one read before.
std::string fileStamp(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // An empty stamp on any error means the file never matches a previous one and is never taken
  // over.
  if (error) return {};
  const auto changed = std::filesystem::last_write_time(path, error);
  if (error) return {};
  return std::to_string(size) + " " + std::to_string(changed.time_since_epoch().count());
}

// The file as the World being rebuilt has it, when it has not changed since: null otherwise.
const BuiltFile* unchangedIn(const std::map<std::string, BuiltFile>* previous, const std::string& identity,
                             const std::string& stamp) {
  if (previous == nullptr || stamp.empty()) return nullptr;
  const auto found = previous->find(identity);
  return found != previous->end() && found->second.stamp == stamp ? &found->second : nullptr;
}

// The file taken over from the World being rebuilt, when it has not changed and still fits this
// build's budget (which it then takes, as when it was read): null otherwise.
const BuiltFile* takeOver(const std::map<std::string, BuiltFile>* previous, const std::string& identity,
                          const std::string& stamp, SceneMemoryBudget& budget) {
  const BuiltFile* kept = unchangedIn(previous, identity, stamp);
  // A kept file is charged to this build's budget as if it were read now; one that no longer fits
  // falls back to a fresh load, which is checked against the budget there.
  if (kept == nullptr || !budget.fits(kept->bytes)) return nullptr;
  budget.take(kept->bytes);
  return kept;
}

RenderTarget* loadWithinBudget(gfx::Device& device, const std::string& path, const NamedAt& namedAt,
                               SceneMemoryBudget& budget, uint64_t& taken) {
  int width = 0;
  int height = 0;
  // The size comes from an image already read ahead when there is one, and otherwise from
  // readImageSize, so the budget is checked before the texture is loaded.
  if (const gfx::MipChain* ready = prefetchedImage(path)) {
    width = ready->top.width;
    height = ready->top.height;
  } else if (gfx::readImageSize(path.c_str(), width, height) < 0) {
    // Refused as loadTexture refuses it, and said why.
    return new RenderTarget;
  }
  const uint64_t bytes = loadedTextureBytes(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  if (!budget.fits(bytes)) {
    os::debugOutput(placeOf(namedAt) + path + " is not loaded: its " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels " + budget.whyNot(bytes) + "\n");
    return new RenderTarget;
  }
  RenderTarget* texture = loadTexture(device, path.c_str(), nullptr);
  // Only a texture that got a view is charged; a failed load costs nothing and leaves taken
  // untouched.
  if (texture->shaderView != nullptr) {
    budget.take(bytes);
    taken = bytes;
  }
  return texture;
}

GpuMesh* importWithinBudget(gfx::Device& device, const std::string& path, const NamedAt& namedAt,
                            SceneMemoryBudget& budget, uint64_t& taken) {
  // A mesh's size is known only once it is imported, so a mesh too large for the budget is
  // imported, reported, then destroyed.
  GpuMesh* mesh = importMesh(device, path);
  if (mesh == nullptr) return nullptr;
  const uint64_t bytes = meshBytes(static_cast<uint64_t>(mesh->vertexCount), static_cast<uint64_t>(mesh->indexCount));
  if (!budget.fits(bytes)) {
    os::debugOutput(placeOf(namedAt) + path + " is not loaded: its " + std::to_string(mesh->vertexCount) +
                    " vertices and " + std::to_string(mesh->indexCount) + " indices " +
                    budget.whyNot(bytes) + "\n");
    destroyGpuMesh(mesh);
    return nullptr;
  }
  budget.take(bytes);
  taken = bytes;
  return mesh;
}


}  // namespace

// A second SceneAssets made while one lives stays inert: shares stays null, its destructor does
// nothing, and loads keep going to the outer cache.
SceneAssets::SceneAssets(uint64_t budget) : shares(nullptr) {
  if (living != nullptr) return;
  shares = new SceneAssetShares(budget, nullptr, nullptr);
  living = shares;
}

SceneAssets::SceneAssets(World& built, const World* previous, uint64_t budget) : shares(nullptr) {
  if (living != nullptr) return;
  shares = new SceneAssetShares(budget, &built, previous);
  living = shares;
}

SceneAssets::~SceneAssets() {
  if (shares == nullptr) return;
  living = nullptr;
  if (shares->built != nullptr) {
    // The World takes each entry's own reference, while the records handed out stay with their
    // holders.
    shares->built->builtTextures = std::move(shares->textures);
    shares->built->builtMeshes = std::move(shares->meshes);
  } else {
    for (auto& [identity, file] : shares->textures) destroyRenderTarget(file.texture);
    for (auto& [identity, file] : shares->meshes) destroyGpuMesh(file.mesh);
  }
  delete shares;
}

bool sceneFileKept(const World& previous, const AssetFile& file) {
  const auto& files = file.kind == AssetFile::Kind::image ? previous.builtTextures : previous.builtMeshes;
  // Applies the same unchanged test as takeOver, without charging any budget.
  return unchangedIn(&files, sceneFileIdentity(file.path), fileStamp(file.path)) != nullptr;
}

RenderTarget* loadSceneTexture(gfx::Device& device, const std::string& path, const NamedAt& namedAt) {
  noteFileOutsideSceneFolder(path);
  // Without a living cache: a plain load, neither cached nor charged.
  if (living == nullptr) return loadTexture(device, path.c_str(), nullptr);
  const std::string identity = sceneFileIdentity(path);
  auto found = living->textures.find(identity);
  // The first request for a file settles its entry for the whole build; later requests, under any
  // spelling of the path, get shares of it.
  if (found == living->textures.end()) {
    BuiltFile file{fileStamp(path)};
    const auto* previous = living->previous != nullptr ? &living->previous->builtTextures : nullptr;
    if (const BuiltFile* kept = takeOver(previous, identity, file.stamp, living->budget)) {
      file.texture = shareOf(*kept->texture);
      file.bytes = kept->bytes;
    } else {
      file.texture = loadWithinBudget(device, path, namedAt, living->budget, file.bytes);
    }
    // Stored even when the load failed, so later requests get the same result without a retry.
    found = living->textures.emplace(identity, file).first;
  }
  return shareOf(*found->second.texture);
}

GpuMesh* importSceneMesh(gfx::Device& device, const std::string& path, const NamedAt& namedAt) {
  noteFileOutsideSceneFolder(path);
  if (living == nullptr) return importMesh(device, path);
  const std::string identity = sceneFileIdentity(path);
  auto found = living->meshes.find(identity);
  if (found == living->meshes.end()) {
    BuiltFile file{fileStamp(path)};
    const auto* previous = living->previous != nullptr ? &living->previous->builtMeshes : nullptr;
    if (const BuiltFile* kept = takeOver(previous, identity, file.stamp, living->budget)) {
      file.mesh = shareOf(kept->mesh);
      file.bytes = kept->bytes;
    } else {
      // A mesh that fails or does not fit is stored as null, and shareOf(null) returns null, so
      // loadSpecFiles moves on to an earlier mesh line.
      file.mesh = importWithinBudget(device, path, namedAt, living->budget, file.bytes);
    }
    found = living->meshes.emplace(identity, file).first;
  }
  return shareOf(found->second.mesh);
}

bool sceneViewFits(uint64_t bytes, const std::string& what, const NamedAt& namedAt) {
  // Without a living cache there is no budget, so every view fits.
  if (living == nullptr || living->budget.fits(bytes)) return true;
  os::debugOutput(placeOf(namedAt) + what + " is not made: its targets " + living->budget.whyNot(bytes) +
                  "\n");
  return false;
}

void sceneViewMade(uint64_t bytes) {
  if (living != nullptr) living->budget.take(bytes);
}

}  // namespace glowmere
