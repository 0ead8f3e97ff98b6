#pragma once

#include <memory>
#include <string>
#include <vector>

#include "description/scene_reader.h"
#include "headless_device.h"
#include "scene/node_kind_table.h"
#include "world/world.h"

namespace glowmere {

// A spec file read as the player reads it: null when it cannot be read.
inline std::shared_ptr<const KindSpec> readSpec(const SpecKind& kind, const std::string& path) {
  KindLine line;
  line.kind = &kind;
  line.specFile = path;
  line.line = 1;
  std::vector<Finding> findings;
  readKindLine(line, {true, nullptr}, findings);
  return line.spec;
}

// The kind a SPEC line naming the file would give a node of theWorld, built on the headless
// device with `effects`; its data is null when the kind is dropped. Its views are made for a
// render size of width x height. Freed with the row's release (NodeKind::free).
inline NodeKind buildFromFile(const SpecKind& kind, const std::string& path, const EffectSet* effects,
                              uint32_t width = 1024, uint32_t height = 768) {
  KindLine line;
  line.kind = &kind;
  line.specFile = path;
  line.line = 1;
  line.specRead = true;
  line.spec = readSpec(kind, path);
  ViewStock noViews;
  KindBuild build{*theWorld, testDevice(), noViews, effects, width, height};
  return buildNodeKind(line, build);
}

}  // namespace glowmere
