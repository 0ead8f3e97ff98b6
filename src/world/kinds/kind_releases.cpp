/*
 * Release functions for the kind objects, given to a node as its free callback with the object as
 * a void pointer. Mesh nodes and probes release their GPU mesh and three textures through one
 * template, camera-only kinds are simply deleted, and water releases its mesh alone; cameras and
 * effects are left alone.
 */
#include "world/kinds/kind_releases.h"

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "world/kinds/kind_objects.h"

namespace glowmere {

namespace {

template <typename Data>
void freeTexturedMesh(void* kind) {
  auto* data = static_cast<Data*>(kind);
  if (data == nullptr) return;
  destroyGpuMesh(data->mesh);
  destroyRenderTarget(data->tex);
  destroyRenderTarget(data->atttex);
  destroyRenderTarget(data->normtex);
  delete data;
}

// For kinds whose objects hold no GPU resources; deleting null does nothing, so no check is
// needed.
template <typename Data>
void freeObject(void* kind) {
  delete static_cast<Data*>(kind);
}

}  // namespace

void freeMeshNode(void* kind) { freeTexturedMesh<MeshNodeData>(kind); }
void freeEnvProbe(void* kind) { freeTexturedMesh<EnvProbeData>(kind); }
void freeEye(void* kind) { freeObject<EyeData>(kind); }
void freeSpotLight(void* kind) { freeObject<SpotLightData>(kind); }
void freePointLight(void* kind) { freeObject<PointLightData>(kind); }

void freeWater(void* kind) {
  auto* water = static_cast<WaterData*>(kind);
  if (water == nullptr) return;
  destroyGpuMesh(water->mesh);
  delete water;
}

}  // namespace glowmere
