// Any text as a small tree of scene files: the input is cut at "@@" into scene/0.txt ...
// scene/3.txt, which may name each other (and themselves) as children. The tree is read from
// scene/0.txt into a description, built into a node tree, updated for a few frames and destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "fuzz_support.h"
#include "description/scene_reader.h"
#include "scene/node_kind_table.h"
#include "scene/scene_build.h"
#include "world/scene_node.h"

using namespace glowmere;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int file = 0; file < 4; ++file) {
    const std::size_t cut = input.find("@@");
    fuzz::writeFile("scene/" + std::to_string(file) + ".txt", input.substr(0, cut));
    input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 2);
  }
  const SceneDescription description = readSceneDescription("scene/0.txt", nodeKindSpecs());
  if (description.root == nullptr) return 0;
  const std::unique_ptr<SceneNode> tree = buildNodeTree(*description.root);
  SceneNode& root = *tree;
  for (int frame = 0; frame < 4; ++frame) {
    updateDelta = 0.5f;
    updateTime += 0.5f;
    updateTree(root);
    std::swap(updateSlot, renderSlot);
  }
  return 0;
}
