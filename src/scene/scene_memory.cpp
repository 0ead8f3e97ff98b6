/*
 * Works out what scene assets cost in device memory and how a refusal is worded: SceneMemoryBudget
 * compares bytes against what is left of its limit, meshBytes and ViewRequest::bytes give the
 * sizes it is asked about, and viewRequestOf turns a spec's view form and sizes into a
 * ViewRequest.
 */
#include "scene/scene_memory.h"

#include "formats/mesh_data.h"
#include "world/render_view.h"

namespace glowmere {

namespace {

constexpr uint64_t mebibyte = uint64_t{1} << 20;

}  // namespace

// For example, 300 MiB plus one byte, with 100.5 MiB left, reads as need 301 MiB and 100 MiB left.
std::string SceneMemoryBudget::whyNot(uint64_t bytes) const {
  // What is needed is rounded up and what is left down, so that the one never looks as if it fitted.
  return "need " + std::to_string((bytes + mebibyte - 1) / mebibyte) + " MiB, and the scene has " +
         std::to_string((limit_ - used_) / mebibyte) + " MiB left of its " + std::to_string(limit_ / mebibyte) +
         " MiB for textures, meshes and views";
}

uint64_t meshBytes(uint64_t vertexCount, uint64_t indexCount) {
  // For example, 1000 vertices and 3000 indices take 1000 * sizeof(MeshVertex) + 6000 bytes.
  return vertexCount * sizeof(MeshVertex) + indexCount * sizeof(uint16_t);
}

uint64_t ViewRequest::bytes() const {
  return cube ? cubeRenderViewBytes(width, shadow) : renderViewBytes(width, height, shadow);
}

std::string ViewRequest::what() const {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  return "the " + std::string(kindWord) + " view of " + (cube ? "six faces of " + size : size);
}

ViewRequest viewRequestOf(ViewForm form, std::string_view kindWord, int32_t width, int32_t height, int32_t faceSize,
                          uint32_t renderWidth, uint32_t renderHeight) {
  const auto face = static_cast<uint32_t>(faceSize);
  switch (form) {
    case ViewForm::shadowMap:
      return {kindWord, false, true, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    case ViewForm::shadowCube:
      return {kindWord, true, true, face, face};
    case ViewForm::probeCube:
      return {kindWord, true, false, face, face};
    case ViewForm::mirror:
      // Half the render size, rounded up: 1024 x 768 gives 512 x 384, and a width of 1023 gives
      // 512.
      return {kindWord, false, false, (renderWidth + 1) / 2, (renderHeight + 1) / 2};
    case ViewForm::none:
      break;
  }
  // No view: neither cube nor shadow, with both sizes 0.
  return {kindWord};
}

}  // namespace glowmere
