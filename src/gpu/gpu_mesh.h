#pragma once

#include <cstdint>
#include <string>

#include "formats/bounding_volume.h"
#include "platform/gfx/device.h"
#include "platform/gfx/resources.h"

namespace glowmere {

// Vertex and 16-bit index buffers of a triangle list, with the mesh's object-space bounds.
struct GpuMesh {
  int32_t indexCount = 0;
  int32_t vertexCount = 0;
  int32_t vertexStride = 0;
  int32_t vertexOffset = 0;
  gfx::Buffer* vertexBuffer = nullptr;
  gfx::Buffer* indexBuffer = nullptr;
  BoundingVolume* bounds = nullptr;  // owned copy, or null
};

// Copies the arrays into new GPU buffers on `device`. Always returns a record; a failed buffer stays null and
// its result goes to `result` when one is given. The index buffer is made only after the vertex
// buffer succeeded.
GpuMesh* createGpuMesh(gfx::Device& device, const void* vertices, int32_t vertexCount, int32_t stride,
                       const uint16_t* indices, int32_t indexCount, const BoundingVolume* bounds, int32_t* result);
// Frees the bounds, releases the buffers and frees the record; accepts null.
void destroyGpuMesh(GpuMesh* mesh);

// The first mesh of a mesh file as a GpuMesh of MeshVertex, or null when the file gives none.
GpuMesh* importMesh(gfx::Device& device, const std::string& path);
// The flat water quad (width along x, depth along z) as a GpuMesh of MeshVertex.
GpuMesh* buildWaterQuad(gfx::Device& device, float width, float depth, int32_t* result);

}  // namespace glowmere
