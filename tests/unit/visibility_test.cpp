/*
 * Checks culling and draw-list ordering. forwardView sets up a camera and computeViewFrustum
 * derives its frustum; cullAndMeasure then returns a negative value for a culled volume and a
 * non-negative distance for a kept one. orderViewList and orderCubeList are compared with
 * std::stable_sort. SceneFixture runs a whole updateWorldFrame over a main, spot, point-light and
 * water view. Fixture tests call resetEngineState first, while the ViewCameras tests set the
 * global updateSlot by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "../support/math_test_support.h"
#include "app/engine_state.h"
#include "core/frame_slots.h"
#include "world/draw_list_order.h"
#include "world/visibility.h"
#include "world/world_update.h"

namespace glowmere {
namespace {

using namespace math;

// An axis-aligned cube of half-width half about centre. With halves such as 0.01 it acts as a
// point probe whose own size cannot reach across a plane.
BoundingVolume boxAround(const Vec3& centre, float half) {
  return boundingVolumeFromBox(centre - Vec3{half, half, half}, centre + Vec3{half, half, half});
}

// A camera at the origin looking along +z with +y up: n = 1, f = 100, field of view pi/4, 4:3.
RenderView forwardView(ViewCamera& camera) {
  // Only slot 0 of eye, at and up is filled, and the tests pass eye[0] as the point that distances
  // are measured from.
  camera.eye[0] = {0, 0, 0};
  camera.at[0] = {0, 0, 1};
  camera.up[0] = {0, 1, 0};
  camera.width = 800;
  camera.height = 600;
  camera.nearPlane = 1.0f;
  camera.farPlane = 100.0f;
  camera.fieldOfView = std::numbers::pi_v<float> / 4.0f;
  RenderView view;
  view.camera = &camera;
  return view;
}

class Visibility : public ::testing::Test {
 protected:
  void SetUp() override { resetEngineState(); }
};

// At z = 10 the top edge lies at y = 10 · tan 45° = 10 and the right edge at x = 10 · 4/3 ≈ 13.33.
// So 9.8 and 13.1 stay in, while 10.2 and 13.6 fall out.
TEST_F(Visibility, FrustumOfA2DView) {
  ViewCamera camera;
  RenderView view = forwardView(camera);
  computeViewFrustum(view);
  struct Case {
    const char* name;
    Vec3 point;
    bool seen;
  };
  // The side planes open at the whole field-of-view angle: 45 degrees up and down, and
  // 45 degrees times the aspect sideways.
  const Case cases[] = {
      {"ahead", {0, 0, 50}, true},        {"before the near plane", {0, 0, 0.5f}, false},
      {"beyond the far plane", {0, 0, 101}, false}, {"just below the top", {0, 9.8f, 10}, true},
      {"above the top", {0, 10.2f, 10}, false},     {"below the bottom", {0, -10.2f, 10}, false},
      {"inside the right", {13.1f, 0, 10}, true},   {"right of the right", {13.6f, 0, 10}, false},
      {"left of the left", {-13.6f, 0, 10}, false}, {"behind", {0, 0, -20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float distance = cullAndMeasure(view.frustum, boxAround(c.point, 0.01f), camera.eye[0]);
    EXPECT_EQ(distance >= 0.0f, c.seen) << distance;
  }
}

TEST_F(Visibility, NoFieldOfViewCullsWhatItsProjectionShows) {
  // Points in front of a camera at the origin, from the middle of the picture to far beyond its
  // edges; each one that the projection puts inside the clip volume must survive culling.
  const float angles[] = {0.3f, 1.0f, 1.49f, 1.5f, 1.6f, 2.0f, 2.2f, 2.6f, 3.0f, 3.1f, -0.8f, -2.5f};
  for (const float angle : angles) {
    SCOPED_TRACE("field of view " + std::to_string(angle));
    ViewCamera camera;
    RenderView view = forwardView(camera);
    camera.fieldOfView = angle;
    computeViewFrustum(view);
    const Matrix projection = matrixPerspectiveFovLH(angle, 800.0f / 600.0f, camera.nearPlane, camera.farPlane);
    int shown = 0;
    int wronglyCulled = 0;
    // The depths are 1.5, 2.55, 4.34, 7.37, 12.5, 21.3, 36.2 and 61.5, and the next one, 104.6,
    // ends the loop. Each point is (u·z/10, v·z/10, z), so its slope runs from -6 to 6, far past
    // the picture's edges.
    for (float z = 1.5f; z < 95.0f; z *= 1.7f) {
      for (float u = -60.0f; u <= 60.0f; u += 1.25f) {
        for (float v = -60.0f; v <= 60.0f; v += 2.5f) {
          const Vec3 point{u * z / 10.0f, v * z / 10.0f, z};
          const Vec4 clip = vec4Transform(Vec4{point.x, point.y, point.z, 1.0f}, projection);
          // Only points inside the left-handed clip volume are judged: |x| and |y| at most w, and
          // depth from 0 to w. Points outside it may be culled or not.
          if (std::fabs(clip.x) > clip.w || std::fabs(clip.y) > clip.w || clip.z < 0.0f || clip.z > clip.w) continue;
          ++shown;
          if (cullAndMeasure(view.frustum, boxAround(point, 0.001f), camera.eye[0]) < 0.0f) ++wronglyCulled;
        }
      }
    }
    // Without shown points the count of wrong culls would be zero for nothing.
    EXPECT_GT(shown, 10) << "the sample reaches the picture";
    EXPECT_EQ(wronglyCulled, 0) << "of " << shown << " points the projection shows";
  }
}

// A default camera has no direction to look in, and the test expects its frustum to keep every box
// with a finite distance.
TEST_F(Visibility, DegenerateCameraCullsNothing) {
  ViewCamera camera;  // eye, at and up all at the origin
  camera.width = 4;
  camera.height = 3;
  RenderView view;
  view.camera = &camera;
  computeViewFrustum(view);
  for (const Vec3& p : {Vec3{0, 0, 5}, Vec3{0, 0, -5}, Vec3{100, 3, 0}}) {
    const float distance = cullAndMeasure(view.frustum, boxAround(p, 1.0f), camera.eye[0]);
    EXPECT_GE(distance, 0.0f);
    EXPECT_TRUE(std::isfinite(distance));
  }
}

TEST_F(Visibility, CubeCullingBoxSurroundsThePosition) {
  CubeCamera camera;
  camera.position[0] = {10, 0, 0};
  camera.farPlane = 5.0f;
  CubeRenderView view;
  view.camera = &camera;
  computeCubeCullingBox(view);
  // The culling region is a cube of half-width farPlane = 5 about (10, 0, 0), spanning 5..15 on
  // each axis. (14, 4, -4) is kept though it lies about 6.9 from the centre, while x = 15.5 and y
  // = -5.5 lie outside.
  EXPECT_GE(cullAndMeasure(view.frustum, boxAround({14, 4, -4}, 0.1f), camera.position[0]), 0.0f);
  EXPECT_LT(cullAndMeasure(view.frustum, boxAround({15.5f, 0, 0}, 0.1f), camera.position[0]), 0.0f);
  EXPECT_LT(cullAndMeasure(view.frustum, boxAround({10, -5.5f, 0}, 0.1f), camera.position[0]), 0.0f);
}

TEST_F(Visibility, MeasureIsTheDistanceToTheFarthestCorner) {
  ViewCamera camera;
  RenderView view = forwardView(camera);
  computeViewFrustum(view);
  // The farthest corner is (±1, ±1, 11), at √123 ≈ 11.09 from the origin.
  const float distance = cullAndMeasure(view.frustum, boxAround({0, 0, 10}, 1.0f), {0, 0, 0});
  EXPECT_FLOAT_EQ(distance, std::sqrt(1.0f + 1.0f + 121.0f));
}

TEST_F(Visibility, BoundsTransformKeepsTheRadius) {
  const BoundingVolume local = boxAround({0, 0, 0}, 1.0f);
  BoundingVolume world;
  // Scale 2, then move 5 along x: corner 1's local x of 1 becomes 2 · 1 + 5 = 7. Yet the expected
  // radius stays the local one, not doubled.
  transformBounds(world, local, matrixMultiply(matrixScaling(2, 2, 2), matrixTranslation(5, 0, 0)));
  EXPECT_FLOAT_EQ(world.radius, local.radius);
  EXPECT_FLOAT_EQ(world.centre.x, 5.0f);
  EXPECT_FLOAT_EQ(world.corners[1].x, 7.0f);
  EXPECT_FLOAT_EQ(world.corners[1].w, 1.0f);
}

std::vector<float> keysOf(const DrawListEntry* entry) {
  std::vector<float> keys;
  for (; entry != nullptr; entry = entry->next) keys.push_back(entry->sortKey);
  return keys;
}

// Keys 5, 3, 5, 8 go in in node order, so nodes 0 and 2 tie at 5. 2D ordering puts the
// first-inserted of them first, cube ordering the last-inserted.
TEST_F(Visibility, ListsAreSortedWithTheirTieRules) {
  SceneNode nodes[4];
  const float keys[4] = {5, 3, 5, 8};
  ViewCamera camera;
  RenderView flat;
  flat.viewId = 2;
  flat.camera = &camera;
  CubeCamera cubeCamera;
  CubeRenderView cube;
  cube.viewId = 3;
  cube.camera = &cubeCamera;
  for (int i = 0; i < 4; ++i) {
    insertIntoViewList(nodes[i], flat, keys[i]);
    insertIntoCubeList(nodes[i], cube, keys[i]);
  }
  flat.drawList[0] = orderViewList(flat.drawList[0]);
  cube.drawList[0] = orderCubeList(cube.drawList[0]);
  EXPECT_EQ(keysOf(flat.drawList[0]), (std::vector<float>{8, 5, 5, 3}));
  EXPECT_EQ(flat.drawList[0]->next->node, &nodes[0]) << "equal keys keep insertion order in 2D lists";
  EXPECT_EQ(keysOf(cube.drawList[0]), (std::vector<float>{3, 5, 5, 8}));
  EXPECT_EQ(cube.drawList[0]->next->node, &nodes[2]) << "a new entry precedes equal keys in cube lists";
  EXPECT_EQ(flat.drawList[1], nullptr) << "the render slot's list is untouched";
}

// Long lists with many equal keys come out in the order a stable sort gives (2D: decreasing key,
// equal keys in gathering order; cube: increasing key, equal keys latest first), for lengths
// around the merge widths.
TEST_F(Visibility, OrderedListsMatchAStableSort) {
  // A fixed seed gives the same lists on each run, and keys 0..6 give many ties.
  std::mt19937 random(7);
  for (const int length : {0, 1, 2, 3, 5, 8, 17, 64, 100, 1000}) {
    std::vector<DrawListEntry> entries(static_cast<std::size_t>(length));
    DrawListEntry* gathered = nullptr;
    // Each entry is pushed on the front, so the chain runs from the last vector entry to the
    // first. The 2D expectation, built in vector order, therefore keeps ties in reverse chain
    // order, and the cube expectation keeps them in chain order.
    for (DrawListEntry& entry : entries) {
      entry.sortKey = static_cast<float>(random() % 7);
      entry.next = gathered;
      gathered = &entry;
    }
    std::vector<const DrawListEntry*> flatExpected, cubeExpected;
    for (const DrawListEntry& entry : entries) flatExpected.push_back(&entry);
    cubeExpected.assign(flatExpected.rbegin(), flatExpected.rend());
    std::stable_sort(flatExpected.begin(), flatExpected.end(),
                     [](const DrawListEntry* a, const DrawListEntry* b) { return a->sortKey > b->sortKey; });
    std::stable_sort(cubeExpected.begin(), cubeExpected.end(),
                     [](const DrawListEntry* a, const DrawListEntry* b) { return a->sortKey < b->sortKey; });

    std::vector<const DrawListEntry*> flatOrder;
    for (const DrawListEntry* e = orderViewList(gathered); e != nullptr; e = e->next) flatOrder.push_back(e);
    EXPECT_EQ(flatOrder, flatExpected) << "2D list of " << length;

    // Ordering relinks the entries' next fields, so the chain is built again before the cube
    // ordering.
    gathered = nullptr;
    for (DrawListEntry& entry : entries) {
      entry.next = gathered;
      gathered = &entry;
    }
    std::vector<const DrawListEntry*> cubeOrder;
    for (const DrawListEntry* e = orderCubeList(gathered); e != nullptr; e = e->next) cubeOrder.push_back(e);
    EXPECT_EQ(cubeOrder, cubeExpected) << "cube list of " << length;
  }
}

// A scene for the visibility pass: a main view, one spot view, one point-light view and one water
// view, and nodes with bounds of their own.
struct SceneFixture {
  uint8_t shown = 1;
  uint8_t hidden = 0;
  BoundingVolume unitBox = boxAround({0, 0, 0}, 0.5f);
  ViewCamera mainCamera, spotCamera, waterCamera;
  CubeCamera pointCamera;
  RenderView mainView, spotView, waterView;
  CubeRenderView pointView;
  World world;
  int dummyKind = 0;

  SceneFixture() {
    mainView = forwardView(mainCamera);
    spotView = forwardView(spotCamera);
    // The spot eye at z = 100 looks towards +z, away from every node, which all lie at z ≤ 30.
    spotCamera.eye[0] = {0, 0, 100};
    spotCamera.at[0] = {0, 0, 101};  // looks away from the scene
    spotCamera.up[0] = {0, 1, 100};
    spotView.camera = &spotCamera;
    spotView.viewId = 1;
    // farPlane 4 about z = 10 gives the point light the region z 6..14.
    pointCamera.position[0] = {0, 0, 10};
    pointCamera.farPlane = 4.0f;
    pointView.camera = &pointCamera;
    pointView.viewId = 2;
    waterView.camera = &waterCamera;
    waterView.viewId = 3;
    world.root = std::make_unique<SceneNode>();
    world.mainView = &mainView;
    world.spotViews = {&spotView};
    world.pointLightViews = {&pointView};
    world.waterViews = {&waterView};
    world.nextViewId = 4;
  }

  // A visible-kind node at a position, as a child of the root.
  SceneNode& addNode(int entry, const Vec3& position, const uint8_t* shownFlag, bool sortByDistance = true) {
    // Replaces whatever child held that entry; the new node gets pointers to the root's world and
    // inverseWorld matrices.
    auto& node = world.root->children[entry];
    node = std::make_unique<SceneNode>(&world.root->world, &world.root->inverseWorld);
    addKey(node->transform.translation, TrackKey{KeyJump, 0}, position);
    node->kindData = &dummyKind;
    node->shownFlag = shownFlag;
    node->localBounds = &unitBox;
    // A zero gives key 0 in every list, which puts the node last in 2D lists and first in cube
    // lists.
    node->sortByDistance = sortByDistance ? 1 : 0;
    return *node;
  }
};

std::vector<const SceneNode*> nodesOf(const DrawListEntry* entry) {
  std::vector<const SceneNode*> nodes;
  for (; entry != nullptr; entry = entry->next) nodes.push_back(entry->node);
  return nodes;
}

TEST_F(Visibility, PassEntersEachNodeIntoTheViewsThatSeeIt) {
  SceneFixture scene;
  SceneNode& near = scene.addNode(0, {0, 0, 8}, &scene.shown);
  SceneNode& far = scene.addNode(1, {0, 0, 30}, &scene.shown);
  SceneNode& water = scene.addNode(2, {0, -1, 12}, &scene.shown, false);
  SceneNode& hidden = scene.addNode(3, {0, 0, 9}, &scene.hidden);
  SceneNode& behind = scene.addNode(4, {0, 0, -10}, &scene.shown);
  // 3 is the water view's id, so the water node is left out of that view only.
  water.excludedViewId = 3;
  // A grouping node without a kind: not listed itself, its child is.
  scene.world.root->children[5] = std::make_unique<SceneNode>(&scene.world.root->world, &scene.world.root->inverseWorld);
  auto& grouped = scene.world.root->children[5]->children[0];
  grouped = std::make_unique<SceneNode>(&scene.world.root->children[5]->world, &scene.world.root->children[5]->inverseWorld);
  addKey(grouped->transform.translation, TrackKey{KeyJump, 0}, Vec3{0, 0, 11});
  grouped->kindData = &scene.dummyKind;
  grouped->shownFlag = &scene.shown;
  grouped->localBounds = &scene.unitBox;

  // In the point view, keys are measured from (0, 0, 10) to the farthest corner. The grouped node
  // gets √2.75 ≈ 1.66 and the near one √6.75 ≈ 2.60, hence grouped comes before near.
  updateWorldFrame(scene.world);

  // Main view: farthest first, the water (key 0) last.
  EXPECT_EQ(nodesOf(scene.mainView.drawList[0]),
            (std::vector<const SceneNode*>{&far, grouped.get(), &near, &water}));
  // The water view gets what the eye sees, except the water surface itself.
  EXPECT_EQ(nodesOf(scene.waterView.drawList[0]), (std::vector<const SceneNode*>{&far, grouped.get(), &near}));
  // The point light around z = 10 reaches 6..14: nearest first, the water (key 0) first of all.
  EXPECT_EQ(nodesOf(scene.pointView.drawList[0]), (std::vector<const SceneNode*>{&water, grouped.get(), &near}));
  // The spot light looks away from everything.
  EXPECT_EQ(scene.spotView.drawList[0], nullptr);
  // The hidden node's flag is 0, and the node at z = -10 lies outside both the main frustum and
  // the 6..14 region.
  for (const auto* list : {scene.mainView.drawList[0], scene.pointView.drawList[0]}) {
    for (const SceneNode* node : nodesOf(list)) {
      EXPECT_NE(node, &hidden);
      EXPECT_NE(node, &behind);
    }
  }
}

// An inactive view's list is neither cleared nor rebuilt, so the stale pointer must survive while
// the main view still fills.
TEST_F(Visibility, InactiveViewsKeepTheirListUntouched) {
  SceneFixture scene;
  scene.addNode(0, {0, 0, 8}, &scene.shown);
  scene.pointCamera.active[0] = false;
  DrawListEntry stale;
  scene.pointView.drawList[0] = &stale;
  updateWorldFrame(scene.world);
  EXPECT_EQ(scene.pointView.drawList[0], &stale);
  EXPECT_NE(scene.mainView.drawList[0], nullptr);
}

// Faces run +x, -x, +y, -y, +z, -z, with -z and +z as up for the y faces. Each face view must map
// one unit along its direction to (0, 0, 1) and one unit along its up to (0, 1, 0).
TEST(ViewCameras, CubeFacesLookAlongTheAxes) {
  updateSlot = 0;
  CubeCamera camera;
  camera.position[0] = {1, 2, 3};
  updateFaceViews(camera);
  const Vec3 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const Vec3 ups[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    expectNear(vec3TransformCoord(camera.position[0] + directions[face], camera.faceView[0][face]), {0, 0, 1});
    expectNear(vec3TransformCoord(camera.position[0] + ups[face], camera.faceView[0][face]), {0, 1, 0});
  }
}

TEST(ViewCameras, ProjectionsWriteOnlyTheUpdateSlot) {
  updateSlot = 1;
  ViewCamera camera;
  camera.width = 800;
  camera.height = 600;
  setProjection(camera, 1.0f, 1000.0f, 0.7853982f);
  expectNear(camera.projection[1], matrixPerspectiveFovLH(0.7853982f, 800.0f / 600.0f, 1.0f, 1000.0f));
  expectNear(camera.projection[0], matrixIdentity());
  EXPECT_EQ(camera.farPlane, 1000.0f);
  CubeCamera cube;
  setCubeProjection(cube, 0.5f, 20.0f);
  // A square 90° perspective gives m[0][0] = cot 45° = 1.
  EXPECT_NEAR(cube.projection[1].m[0][0], 1.0f, 1e-6f);
  EXPECT_EQ(cube.nearPlane, 0.5f);
  // updateSlot is global and no fixture resets it here, so later tests need it back at 0.
  updateSlot = 0;
}

}  // namespace
}  // namespace glowmere
