// Cost of the update thread's frame (loudness, tracks, transforms, kind updates, culling volumes,
// draw lists) for scenes of animated mesh nodes seen by 14 views: the main view, 7 spot lights and
// 6 point lights. The scene is built in memory, without a device: the views are records with
// cameras only. Reported per node and view, which stays flat when the frame is linear in
// nodes × active views. The draw lists are kept sorted by insertion, so their share of the cost
// depends on the order in which the nodes come: both orders are measured.
//
//   build/<dir>/bench/glowmere_update_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/update_frame.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_releases.h"
#include "world/kinds/kind_updates.h"
#include "world/world.h"

namespace glowmere {
namespace {

using math::Vec3;
using math::operator+;
using math::operator-;

constexpr int spotLightCount = 7;
constexpr int pointLightCount = 6;
constexpr int viewCount = 1 + spotLightCount + pointLightCount;
// The nodes stand on a square grid of this edge whatever their number, so every view sees the
// same share of them at every scene size.
constexpr float gridEdge = 200.0f;
constexpr float frameDelta = 1.0f / 60.0f;

// A 2D view's camera at `eye` looking at `target`, for both slots, as an eye or spot-light node
// would place it: `at` one unit ahead, `up` one unit above, square to the line of sight.
void aim(ViewCamera& camera, const Vec3& eye, const Vec3& target, const Vec3& upward) {
  const Vec3 forward = math::normalize(target - eye);
  const Vec3 right = math::normalize(math::cross(upward, forward));
  const Vec3 up = math::cross(forward, right);
  for (int slot = 0; slot < 2; ++slot) {
    camera.eye[slot] = eye;
    camera.at[slot] = eye + forward;
    camera.up[slot] = eye + up;
  }
}

// A unit box around the node's origin.
const BoundingVolume& nodeBounds() {
  static const BoundingVolume bounds = boundingVolumeFromBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  return bounds;
}

void addKeys(Vec3Track& track, const Vec3& at) {
  addKey(track, {KeyJump, 0.0f}, at);
  addKey(track, {KeyLerp, 4.0f}, at + Vec3{0.0f, 1.0f, 0.0f});
  addKey(track, {KeyLerp, 4.0f}, at);
}

// A mesh node at a grid point that bobs up and down, turns about its vertical axis and pulses its
// colour.
std::unique_ptr<SceneNode> makeMeshNode(SceneNode& parent, const Vec3& at, float phase) {
  auto node = std::make_unique<SceneNode>(&parent.world, &parent.inverseWorld);
  addKeys(node->transform.translation, at);
  addKey(node->transform.rotationY, {KeyJump, 0.0f}, phase);
  addKey(node->transform.rotationY, {KeyLerp, 8.0f}, phase + 2.0f * std::numbers::pi_v<float>);
  auto* mesh = new MeshNodeData;
  addKey(mesh->meshColor, {KeyJump, 0.0f}, math::Color{1.0f, 0.5f, 0.0f, 1.0f});
  addKey(mesh->meshColor, {KeyLerp, 2.0f}, math::Color{0.0f, 0.5f, 1.0f, 1.0f});
  node->attachKind({mesh, updateMeshNode, nullptr, freeMeshNode, &mesh->shown, &nodeBounds(), -1, 1});
  return node;
}

// Puts `count` mesh nodes under `parent`, through kind-less group nodes where more than 15 would
// not fit, as a deep scene file tree does. `next` numbers the mesh nodes along the grid.
void addMeshNodes(SceneNode& parent, int count, int& next, int side) {
  if (count <= maxChildren) {
    for (int i = 0; i < count; ++i, ++next) {
      const float spacing = gridEdge / static_cast<float>(side);
      const Vec3 at{(static_cast<float>(next % side) + 0.5f) * spacing - gridEdge / 2, 0.0f,
                    (static_cast<float>(next / side) + 0.5f) * spacing - gridEdge / 2};
      parent.children[static_cast<std::size_t>(i)] = makeMeshNode(parent, at, static_cast<float>(next) * 0.1f);
    }
    return;
  }
  const int groups = std::min(maxChildren, (count + maxChildren - 1) / maxChildren);
  for (int g = 0; g < groups; ++g) {
    const int share = count / groups + (g < count % groups ? 1 : 0);
    auto group = std::make_unique<SceneNode>(&parent.world, &parent.inverseWorld);
    addMeshNodes(*group, share, next, side);
    parent.children[static_cast<std::size_t>(g)] = std::move(group);
  }
}

// The World of one benchmark: the tree, the main view and the light views with their cameras.
class BenchScene {
 public:
  // The tree lists the nodes row by row from the grid's near edge (z = -100) to its far edge. The
  // eye stands beyond the near edge, or, with `eyeBeyondFarEdge`, beyond the far edge looking
  // back, so that the nodes come in order of growing or of shrinking distance.
  BenchScene(int meshNodes, bool eyeBeyondFarEdge) {
    world_.root = std::make_unique<SceneNode>();
    int next = 0;
    addMeshNodes(*world_.root, meshNodes, next, static_cast<int>(std::ceil(std::sqrt(meshNodes))));

    // The eye looks down on the grid from behind its near edge and sees most of it.
    ViewCamera& main = addCamera(world_.mainView, 1024, 768, 1.0f, 1000.0f, std::numbers::pi_v<float> / 4);
    aim(main, {0.0f, 120.0f, eyeBeyondFarEdge ? 220.0f : -220.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // Spot lights high above, looking down on patches of the grid.
    for (int i = 0; i < spotLightCount; ++i) {
      RenderView*& view = world_.spotViews.emplace_back();
      ViewCamera& camera = addCamera(view, 256, 256, 1.0f, 100.0f, std::numbers::pi_v<float> / 6);
      const float x = -75.0f + 25.0f * static_cast<float>(i);
      aim(camera, {x, 40.0f, x / 2}, {x, 0.0f, x / 2}, {0.0f, 0.0f, 1.0f});
    }
    // Point lights just above the grid, each lighting a box of half-edge 25.
    for (int i = 0; i < pointLightCount; ++i) {
      CubeRenderView*& view = world_.pointLightViews.emplace_back();
      view = new CubeRenderView;
      view->viewId = world_.nextViewId++;
      view->camera = new CubeCamera;
      view->camera->faceSize = 256;
      view->camera->nearPlane = 0.5f;
      view->camera->farPlane = 25.0f;
      const float x = -60.0f + 24.0f * static_cast<float>(i);
      for (Vec3& position : view->camera->position) position = {x, 10.0f, -x};
    }
    theWorld = &world_;
    updateSlot = 0;
    renderSlot = 1;
    updateDelta = 0.0f;
    updateTime = 0.0f;
  }

  ~BenchScene() {
    theWorld = nullptr;
    world_.root.reset();
    deleteView(world_.mainView);
    for (RenderView* view : world_.spotViews) deleteView(view);
    for (CubeRenderView* view : world_.pointLightViews) deleteView(view);
  }

  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  // The hand-over between two frames, then the update thread's frame.
  void nextFrame() {
    total_ += frameDelta;
    std::swap(updateSlot, renderSlot);
    updateDelta = frameDelta;
    updateTime = total_;
    computeUpdateFrame();
  }

  // The entries of the update slot's draw lists, summed over the views.
  int listedEntries() const {
    int entries = 0;
    const auto count = [&](const DrawListEntry* entry) {
      for (; entry != nullptr; entry = entry->next) ++entries;
    };
    count(world_.mainView->drawList[updateSlot]);
    for (const RenderView* view : world_.spotViews) count(view->drawList[updateSlot]);
    for (const CubeRenderView* view : world_.pointLightViews) count(view->drawList[updateSlot]);
    return entries;
  }

  int mainListEntries() const {
    int entries = 0;
    for (const DrawListEntry* entry = world_.mainView->drawList[updateSlot]; entry != nullptr; entry = entry->next) {
      ++entries;
    }
    return entries;
  }

 private:
  ViewCamera& addCamera(RenderView*& view, uint32_t width, uint32_t height, float nearPlane, float farPlane,
                        float fieldOfView) {
    view = new RenderView;
    view->viewId = world_.nextViewId++;
    view->camera = new ViewCamera;
    ViewCamera& camera = *view->camera;
    camera.width = width;
    camera.height = height;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    camera.fieldOfView = fieldOfView;
    return camera;
  }

  template <typename View>
  static void deleteView(View* view) {
    if (view == nullptr) return;
    delete view->camera;
    delete view;
  }

  World world_;
  float total_ = 0.0f;
};

void UpdateFrame(benchmark::State& state) {
  const int meshNodes = static_cast<int>(state.range(0));
  BenchScene scene(meshNodes, state.range(1) != 0);
  for (int frame = 0; frame < 10; ++frame) scene.nextFrame();
  for (auto _ : state) {
    scene.nextFrame();
    benchmark::ClobberMemory();
  }
  // Time per node and view: flat across the scene sizes when the frame is linear in both.
  state.counters["per_node_view"] = benchmark::Counter(static_cast<double>(meshNodes) * viewCount,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.counters["listed"] = scene.listedEntries();
  state.counters["main_listed"] = scene.mainListEntries();
}

BENCHMARK(UpdateFrame)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"nodes", "eye_beyond_far_edge"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glowmere

BENCHMARK_MAIN();
