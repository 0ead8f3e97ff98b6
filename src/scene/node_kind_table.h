#pragma once

#include <span>

#include "description/spec_kind.h"
#include "platform/gfx/device.h"
#include "world/node_kind.h"
#include "world/view_stock.h"
#include "world/world.h"

namespace glowmere {

class EffectSet;

// What building a node's kind works with: the World its views are registered with, the device
// its meshes, textures and views are made on, the views a rebuild may take instead of making them,
// the effects the geometry kinds draw with and the render size.
struct KindBuild {
  World& world;
  gfx::Device& device;
  ViewStock& views;
  const EffectSet* effects = nullptr;
  // The render size: the water's mirror views are made at half of it, rounded up.
  uint32_t width = 0;
  uint32_t height = 0;
};

// Makes a kind's object from its spec: its meshes, textures and view. Returns the object with the
// node fields the kind decides (the callbacks are the table's); data null when the kind cannot be
// used, and then nothing of it is left.
using BuildKind = NodeKind (*)(const KindSpec& spec, KindBuild& build);

// One node kind: how its spec file is read (its word, keywords, variables, view), how its object is
// built from the spec, updated on the update thread, drawn in a view's scene pass and released.
// Adding a kind is one row here, with the kind's own files (see docs/architecture.md).
struct NodeKindRow {
  const SpecKind* reading;
  BuildKind build;
  KindCallback update;
  KindDrawCallback draw;
  FreeKindCallback release;
};

// The node kinds, in the order SPEC lines' words are compared.
std::span<const NodeKindRow> nodeKindTable();
// How each of them is read, in the same order: what the scene reader takes.
std::span<const SpecKind* const> nodeKindSpecs();

// The kind of a kind line, built: the row's callbacks with what its build made.
NodeKind buildNodeKind(const KindLine& kindLine, KindBuild& build);

}  // namespace glowmere
