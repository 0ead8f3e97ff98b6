#include "scene/scene_assets.h"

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
  explicit SceneAssetShares(uint64_t limit) : budget(limit) {}
  SceneMemoryBudget budget;
  std::map<std::string, RenderTarget*> textures;
  std::map<std::string, GpuMesh*> meshes;  // null: the file gives no mesh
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
  if (mesh->bounds != nullptr) share->bounds = new BoundingVolume(*mesh->bounds);
  if (share->vertexBuffer != nullptr) share->vertexBuffer->addRef();
  if (share->indexBuffer != nullptr) share->indexBuffer->addRef();
  return share;
}

RenderTarget* loadWithinBudget(const std::string& path, const NamedAt& namedAt, SceneMemoryBudget& budget) {
  int width = 0;
  int height = 0;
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
  RenderTarget* texture = loadTexture(path.c_str(), nullptr);
  if (texture->shaderView != nullptr) budget.take(bytes);
  return texture;
}

GpuMesh* importWithinBudget(const std::string& path, const NamedAt& namedAt, SceneMemoryBudget& budget) {
  GpuMesh* mesh = importMesh(path);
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
  return mesh;
}

}  // namespace

SceneAssets::SceneAssets(uint64_t budget) : shares(nullptr) {
  if (living != nullptr) return;
  shares = new SceneAssetShares(budget);
  living = shares;
}

SceneAssets::~SceneAssets() {
  if (shares == nullptr) return;
  living = nullptr;
  for (auto& [identity, texture] : shares->textures) destroyRenderTarget(texture);
  for (auto& [identity, mesh] : shares->meshes) destroyGpuMesh(mesh);
  delete shares;
}

RenderTarget* loadSceneTexture(const std::string& path, const NamedAt& namedAt) {
  noteFileOutsideSceneFolder(path);
  if (living == nullptr) return loadTexture(path.c_str(), nullptr);
  const std::string identity = sceneFileIdentity(path);
  auto found = living->textures.find(identity);
  if (found == living->textures.end()) {
    found = living->textures.emplace(identity, loadWithinBudget(path, namedAt, living->budget)).first;
  }
  return shareOf(*found->second);
}

GpuMesh* importSceneMesh(const std::string& path, const NamedAt& namedAt) {
  noteFileOutsideSceneFolder(path);
  if (living == nullptr) return importMesh(path);
  const std::string identity = sceneFileIdentity(path);
  auto found = living->meshes.find(identity);
  if (found == living->meshes.end()) {
    found = living->meshes.emplace(identity, importWithinBudget(path, namedAt, living->budget)).first;
  }
  return shareOf(found->second);
}

bool sceneViewFits(uint64_t bytes, const std::string& what, const NamedAt& namedAt) {
  if (living == nullptr || living->budget.fits(bytes)) return true;
  os::debugOutput(placeOf(namedAt) + what + " is not made: its targets " + living->budget.whyNot(bytes) +
                  "\n");
  return false;
}

void sceneViewMade(uint64_t bytes) {
  if (living != nullptr) living->budget.take(bytes);
}

}  // namespace glowmere
