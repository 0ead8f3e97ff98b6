#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "description/kind_specs.h"

namespace glowmere {

// What a scene's files may ask of the device's memory in all: the textures and meshes they name
// (each file once, however many lines name it) and the targets of the views their kinds make.
// 2 GiB lies far beyond what a scene is made of (the demo asks for about 112 MiB) and keeps files
// that ask for huge shadow maps, or for many huge images, from taking all the memory there is.
inline constexpr uint64_t sceneMemoryBudget = uint64_t{2} << 30;

// The budget of one scene as it is read: what is left of it.
class SceneMemoryBudget {
 public:
  explicit SceneMemoryBudget(uint64_t limit = sceneMemoryBudget) : limit_(limit) {}

  bool fits(uint64_t bytes) const { return bytes <= limit_ - used_; }
  // Counts what was made; only after fits() said yes.
  void take(uint64_t bytes) { used_ += bytes; }
  uint64_t used() const { return used_; }

  // Why something of `bytes` does not fit, to follow what it is ("its 8192 x 8192 pixels"): "need
  // 342 MiB, and the scene has 100 MiB left of its 2048 MiB for textures, meshes and views".
  std::string whyNot(uint64_t bytes) const;

 private:
  uint64_t limit_;
  uint64_t used_ = 0;
};

// The bytes of a mesh of that many vertices and 16-bit indices.
uint64_t meshBytes(uint64_t vertexCount, uint64_t indexCount);

// The view a kind's spec file asks for, as far as the device's memory goes.
struct ViewRequest {
  std::string_view kindWord;
  bool cube = false;
  bool shadow = false;  // with the blur targets of a shadow
  uint32_t width = 0;   // of each face, for a cube
  uint32_t height = 0;
  uint64_t bytes() const;
  // "the LIGHT view of 512 x 512", "the ENV view of six faces of 128 x 128".
  std::string what() const;
};

// The view of that form for the sizes a spec file gives ("w", "h" and "dim" lines, negative ones
// already replaced by defaultViewSize); a mirror view takes half the render size, rounded up.
ViewRequest viewRequestOf(ViewForm form, std::string_view kindWord, int32_t width, int32_t height, int32_t faceSize,
                          uint32_t renderWidth, uint32_t renderHeight);

// The render size the checker counts mirror views for: the window's size a player starts with.
inline constexpr uint32_t startRenderWidth = 1024;
inline constexpr uint32_t startRenderHeight = 768;

}  // namespace glowmere
