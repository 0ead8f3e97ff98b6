/*
 * Builds a scene description into a World: the main view and the light volumes are taken from the
 * ViewStock where it has them and made on the device otherwise, then the node tree is built depth
 * first, each node getting its transform and, through NodeBuild, the first kind that can be built
 * from its kind lines. buildNodeTree runs the same recursion with no NodeBuild, so the tree
 * carries transforms only. The main view is set up before nextViewId advances, so the next view
 * made gets the next id.
 */
#include "scene/scene_build.h"

#include <memory>

#include "core/frame_slots.h"
#include "description/scene_reader.h"
#include "platform/os/debug_output.h"
#include "scene/node_kind_table.h"
#include "world/light_volume_set.h"

namespace glowmere {

namespace {

constexpr float mainNearPlane = 1.0f;
constexpr float mainFarPlane = 1000.0f;
constexpr float mainFieldOfView = 0.7853982f;  // pi / 4
constexpr float lightVolumeScale = 40.0f;

// Context shared by every node of one build; findings refers to the caller's vector, which
// outlives the build.
struct NodeBuild {
  KindBuild kinds;
  bool tellUser;
  std::vector<Finding>& findings;
};

// Copies the tracks into the TransformTracks base of the node's transform, then derives
// localInverse from the copied local matrix so the two stay consistent.
void setTransform(NodeTransform& transform, const TransformTracks& tracks) {
  static_cast<TransformTracks&>(transform) = tracks;
  math::matrixInverse(transform.localInverse, tracks.local);
}

// The first kind line whose kind can be built gives the node its kind; a kind dropped (for want
// of its mesh, or its view) leaves the node open to the next line, whose spec is read then.
void giveKind(SceneNode& node, const DescribedNode& described, NodeBuild& build) {
  // 0 means no kind given yet; once set, it holds the line of the kind, named in each later
  // finding.
  std::size_t givenAt = 0;
  for (const KindLine& line : described.kindLines) {
    if (givenAt != 0) {
      build.findings.push_back(kindAlreadyGiven(described.file, line, givenAt));
      if (build.tellUser) os::debugOutput(formatFinding(build.findings.back()) + "\n");
      continue;
    }
    // A copy, so the description stays untouched; a spec not yet read is read here, only for a
    // line reached while the node still lacks a kind.
    KindLine read = line;
    if (!read.specRead) readKindLine(read, {build.tellUser, nullptr}, build.findings);
    const NodeKind kind = buildNodeKind(read, build.kinds);
    if (kind.data == nullptr) continue;
    node.attachKind(kind);
    givenAt = line.line;
  }
}

// `build` null: the nodes get no kinds.
std::unique_ptr<SceneNode> buildNode(const DescribedNode& described, SceneNode* parent, NodeBuild* build) {
  // The root has no parent matrices to follow; a child keeps pointers to its parent's world and
  // inverseWorld.
  auto node = parent == nullptr ? std::make_unique<SceneNode>()
                                : std::make_unique<SceneNode>(&parent->world, &parent->inverseWorld);
  setTransform(node->transform, described.transform);
  if (build != nullptr) giveKind(*node, described, *build);
  for (std::size_t i = 0; i < described.children.size(); ++i) {
    // A child keeps its slot index, so a null described child leaves its slot empty rather than
    // shifting later ones.
    if (described.children[i] != nullptr) node->children[i] = buildNode(*described.children[i], node.get(), build);
  }
  return node;
}

}  // namespace

void buildWorld(World& built, gfx::Device& device, ViewStock& views, const SceneDescription& description,
                const EffectSet* effects, uint32_t width, uint32_t height, bool tellUser, std::vector<Finding>& findings,
                int32_t* result) {
  World* world = &built;
  int32_t viewResult = 0;
  world->mainView = views.takeRenderView(world->nextViewId, width, height, false, false);
  if (world->mainView == nullptr) {
    world->mainView = createRenderView(device, world->nextViewId, width, height, false, false, &viewResult);
  }
  // viewResult is only set by createRenderView; a negative result stops the build before the light
  // volumes and nodes.
  if (viewResult < 0) {
    if (result != nullptr) *result = viewResult;
    return;
  }
  ViewCamera& camera = *world->mainView->camera;
  setProjection(camera, mainNearPlane, mainFarPlane, mainFieldOfView);
  // The projection computed in the update slot is copied to the render slot so both frame slots
  // start alike.
  camera.projection[renderSlot] = camera.projection[updateSlot];
  // Until an eye node places it, the main camera looks from (0, 0, -10) along +z with +y up.
  const math::Matrix view = math::matrixLookAtLH({0, 0, -10}, {0, 0, -9}, {0, 1, 0});
  camera.view[0] = view;
  camera.view[1] = view;
  world->nextViewId += 1;

  int32_t volumeResult = 0;
  world->lightVolumes = views.takeLightVolumes(lightVolumeScale, {0, 0, 0});
  if (world->lightVolumes == nullptr) {
    world->lightVolumes = createLightVolumeSet(device, lightVolumeScale, {0, 0, 0}, &volumeResult);
  }

  NodeBuild build{{*world, device, views, effects, width, height}, tellUser, findings};
  // A description without a root still gets an empty root node.
  world->root = description.root != nullptr ? buildNode(*description.root, nullptr, &build) : std::make_unique<SceneNode>();
  if (result != nullptr) *result = volumeResult;
}

std::unique_ptr<SceneNode> buildNodeTree(const DescribedNode& root) { return buildNode(root, nullptr, nullptr); }

}  // namespace glowmere
