/*
 * Makes GPU meshes from vertex and 16-bit index arrays, and frees them. importMesh and
 * buildWaterQuad both go through createMeshOf, which passes a MeshData's arrays with the
 * MeshVertex stride and its bounds. importMesh uses a mesh from the living prefetch when there is
 * one and otherwise imports the file itself.
 */
#include "gpu/gpu_mesh.h"

#include "formats/mesh_data.h"
#include "formats/mesh_import.h"
#include "gpu/asset_prefetch.h"
#include "platform/gfx/result.h"

namespace glowmere {

namespace {

int32_t createBuffer(gfx::Device& device, const void* data, uint32_t byteWidth, uint32_t bindFlags,
                     gfx::Buffer** out) {
  gfx::BufferDesc desc;
  desc.byteWidth = byteWidth;
  desc.bindFlags = bindFlags;
  gfx::SubresourceData initial;
  initial.data = data;
  return device.createBuffer(desc, &initial, out);
}

GpuMesh* createMeshOf(gfx::Device& device, const MeshData& data, int32_t* result) {
  return createGpuMesh(device, data.vertices.data(), static_cast<int32_t>(data.vertices.size()), sizeof(MeshVertex),
                       data.indices.data(), static_cast<int32_t>(data.indices.size()), &data.bounds, result);
}

}  // namespace

GpuMesh* createGpuMesh(gfx::Device& device, const void* vertices, int32_t vertexCount, int32_t stride,
                       const uint16_t* indices, int32_t indexCount, const BoundingVolume* bounds, int32_t* result) {
  auto* mesh = new GpuMesh;
  // The bounds are copied, so the caller's volume need not outlive the mesh.
  if (bounds != nullptr) mesh->bounds = new BoundingVolume(*bounds);
  mesh->vertexCount = vertexCount;
  mesh->vertexStride = stride;
  mesh->indexCount = indexCount;
  mesh->vertexOffset = 0;
  // The byte width is vertexCount × stride; 4 vertices with a stride of 32 take 128 bytes.
  int32_t outcome = createBuffer(device, vertices, static_cast<uint32_t>(vertexCount * stride),
                                 gfx::bindVertexBuffer, &mesh->vertexBuffer);
  if (outcome >= 0) {
    // Two bytes per 16-bit index, so 6 indices take 12 bytes.
    outcome = createBuffer(device, indices, static_cast<uint32_t>(indexCount) * 2u, gfx::bindIndexBuffer,
                           &mesh->indexBuffer);
  }
  // `result` is left untouched on success.
  if (outcome < 0 && result != nullptr) *result = outcome;
  return mesh;
}

void destroyGpuMesh(GpuMesh* mesh) {
  if (mesh == nullptr) return;
  // Deleting null bounds does nothing, and each buffer is released only when it was made. A mesh
  // whose buffer creation failed can therefore be passed here.
  delete mesh->bounds;
  if (mesh->indexBuffer != nullptr) mesh->indexBuffer->release();
  if (mesh->vertexBuffer != nullptr) mesh->vertexBuffer->release();
  delete mesh;
}

GpuMesh* importMesh(gfx::Device& device, const std::string& path) {
  // The prefetched data is only read here and stays owned by the prefetch; the new GpuMesh gets
  // buffers of its own.
  if (const MeshData* ready = prefetchedMesh(path)) return createMeshOf(device, *ready, nullptr);
  const auto data = importMeshData(path);
  // A failed import gives null, whereas a failed buffer still gives a mesh record.
  if (!data) return nullptr;
  return createMeshOf(device, *data, nullptr);
}

GpuMesh* buildWaterQuad(gfx::Device& device, float width, float depth, int32_t* result) {
  // The temporary MeshData lives until the end of the full expression, long enough for the buffers
  // to be made from it.
  return createMeshOf(device, buildWaterQuadData(width, depth), result);
}

}  // namespace glowmere
