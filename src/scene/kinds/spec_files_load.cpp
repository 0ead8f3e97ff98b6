/*
 * Turns the file lines of a read spec into GPU resources through the scene asset cache, so each
 * file is made once per build.
 */
#include "scene/kinds/spec_files_load.h"

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "scene/scene_assets.h"

namespace glowmere {

void loadSpecFiles(gfx::Device& device, const KindSpec& spec, GpuMesh*& mesh, RenderTarget*& tex, RenderTarget*& atttex,
                   RenderTarget*& normtex) {
  const std::vector<NamedFile>& meshes = spec.files.meshes;
  // Walks the mesh lines from the last back and stops at the first that gives a mesh. With lines a
  // then b, where b fails, a's mesh is used; the old mesh is destroyed only once a new one exists.
  for (auto line = meshes.rbegin(); line != meshes.rend(); ++line) {
    if (GpuMesh* made = importSceneMesh(device, line->path, {spec.file, line->line})) {
      destroyGpuMesh(mesh);
      mesh = made;
      break;
    }
  }
  RenderTarget** const fields[] = {&tex, &atttex, &normtex};
  for (int field = 0; field < 3; ++field) {
    const NamedFile& line = spec.files.textures[static_cast<std::size_t>(field)];
    if (line.line == 0) continue;
    destroyRenderTarget(*fields[field]);
    *fields[field] = loadSceneTexture(device, line.path, {spec.file, line.line});
  }
}

}  // namespace glowmere
