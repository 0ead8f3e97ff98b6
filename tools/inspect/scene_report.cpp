/*
 * Turns a World at the slot of the last stepped frame into one JSON report. listNodes walks the
 * tree from the root depth-first, and each node's position in that listing is stored in an index,
 * so draw lists can name nodes by listing position. Views of every group are gathered, tagged with
 * their kind and sorted by view id. A node's view is found by matching the camera its kind data
 * holds against each view's camera. The main camera and the global loudness, sound colour and
 * music path are read at the same slot. Strings are escaped last, once every part of the report
 * exists.
 */
#include "scene_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/loudness.h"
#include "anim/sound_color_track.h"
#include "anim/start_sound.h"
#include "formats/utf8_text.h"
#include "node_listing.h"
#include "node_look.h"
#include "world/kinds/kind_objects.h"
#include "world/kinds/kind_updates.h"

namespace glowmere::inspect {

namespace {

using Json = nlohmann::ordered_json;

// The root is listed as coming from this file, and its children carry the files listNodes assigns
// them.
inline constexpr const char* rootSceneFile = "scene/root.txt";

Json toJson(const math::Vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json toJson(const math::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Each of the matrix's four rows in m becomes an inner array of four.
Json toJson(const math::Matrix& matrix) {
  Json rows = Json::array();
  for (const auto& row : matrix.m) rows.push_back(Json::array({row[0], row[1], row[2], row[3]}));
  return rows;
}

// A view id, or null for none (-1).
Json viewIdJson(int32_t id) { return id >= 0 ? Json(id) : Json(nullptr); }

// The kind word of a node, recognised by its update operation, which is one per kind.
const char* kindWordOf(const SceneNode& node) {
  // A node without kind data has no kind word.
  if (node.kindData == nullptr) return nullptr;
  // Each update callback appears in the table once, so the first match is the only match.
  static constexpr struct {
    KindCallback update;
    const char* word;
  } kinds[] = {
      {updateMeshNode, "NODE"},   {updateEye, "EYE"},     {updateSpotLight, "LIGHT"},
      {updatePointLight, "POINTLIGHT"}, {updateWater, "WATER"}, {updateEnvProbe, "ENV"},
  };
  for (const auto& kind : kinds) {
    if (node.updateKind == kind.update) return kind.word;
  }
  return nullptr;
}

// Where each node stands in the listing, for the draw lists.
using NodeIndex = std::unordered_map<const SceneNode*, int>;

// Serves both RenderView and CubeRenderView, since each has a camera with per-slot active flags
// and a per-slot drawList.
template <typename View>
Json drawListJson(const View& view, int slot, const NodeIndex& index) {
  // A list is only rebuilt in the frames in which its view is active; otherwise it is stale.
  if (!view.camera->active[slot]) return nullptr;
  Json list = Json::array();
  // Walks the linked list through next, so the JSON keeps the draw order.
  for (const DrawListEntry* entry = view.drawList[slot]; entry != nullptr; entry = entry->next) {
    const auto found = index.find(entry->node);
    // A node absent from the listing shows as null, so the list keeps its length.
    list.push_back(found != index.end() ? Json(found->second) : Json(nullptr));
  }
  return list;
}

// Both slots' active flags are reported, but the draw list is read only for `slot`.
Json viewJson(const RenderView& view, const char* kind, int slot, const NodeIndex& index) {
  const ViewCamera& camera = *view.camera;
  return {{"id", view.viewId},
          {"kind", kind},
          {"size", Json::array({camera.width, camera.height})},
          {"near", camera.nearPlane},
          {"far", camera.farPlane},
          {"fieldOfView", camera.fieldOfView},
          {"active", Json::array({camera.active[0], camera.active[1]})},
          {"drawList", drawListJson(view, slot, index)}};
}

Json viewJson(const CubeRenderView& view, const char* kind, int slot, const NodeIndex& index) {
  const CubeCamera& camera = *view.camera;
  // Every face sees a right angle; read it back from the face projection.
  const float fieldOfView = 2.0f * std::atan(1.0f / camera.projection[slot].m[1][1]);
  return {{"id", view.viewId},
          {"kind", kind},
          {"size", Json::array({camera.faceSize, camera.faceSize})},
          {"near", camera.nearPlane},
          {"far", camera.farPlane},
          {"fieldOfView", fieldOfView},
          {"active", Json::array({camera.active[0], camera.active[1]})},
          {"drawList", drawListJson(view, slot, index)}};
}

// Every view of the World, in view-id order.
Json viewsJson(const World& world, int slot, const NodeIndex& index) {
  // Views are collected group by group with their ids, then reordered.
  std::vector<std::pair<int32_t, Json>> views;
  if (world.mainView != nullptr) views.emplace_back(world.mainView->viewId, viewJson(*world.mainView, "main", slot, index));
  for (const RenderView* view : world.spotViews) views.emplace_back(view->viewId, viewJson(*view, "spot", slot, index));
  for (const CubeRenderView* view : world.pointLightViews) {
    views.emplace_back(view->viewId, viewJson(*view, "point", slot, index));
  }
  for (const RenderView* view : world.waterViews) views.emplace_back(view->viewId, viewJson(*view, "water", slot, index));
  for (const CubeRenderView* view : world.environmentViews) {
    views.emplace_back(view->viewId, viewJson(*view, "environment", slot, index));
  }
  // The sort is stable, so views with equal ids keep the group order: main, spot, point, water,
  // environment.
  std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Json list = Json::array();
  for (auto& view : views) list.push_back(std::move(view.second));
  return list;
}

// The view a node's kind drives: its camera is that view's camera.
int32_t viewIdOf(const SceneNode& node, const World& world) {
  // Only eyes, lights, water and probes hold a camera; mesh nodes and kindless nodes end up with
  // -1.
  if (node.kindData == nullptr) return -1;
  const void* camera = nullptr;
  if (node.updateKind == updateEye) camera = static_cast<const EyeData*>(node.kindData)->cameraData;
  if (node.updateKind == updateSpotLight) camera = static_cast<const SpotLightData*>(node.kindData)->cameraData;
  if (node.updateKind == updatePointLight) camera = static_cast<const PointLightData*>(node.kindData)->cameraData;
  if (node.updateKind == updateWater) camera = static_cast<const WaterData*>(node.kindData)->cameraData;
  if (node.updateKind == updateEnvProbe) camera = static_cast<const EnvProbeData*>(node.kindData)->cameraData;
  if (camera == nullptr) return -1;
  // Cameras are matched by address, and the first view found in group order wins.
  if (world.mainView != nullptr && world.mainView->camera == camera) return world.mainView->viewId;
  for (const auto* view : world.spotViews) if (view->camera == camera) return view->viewId;
  for (const auto* view : world.pointLightViews) if (view->camera == camera) return view->viewId;
  for (const auto* view : world.waterViews) if (view->camera == camera) return view->viewId;
  for (const auto* view : world.environmentViews) if (view->camera == camera) return view->viewId;
  return -1;
}

// Entries follow the listing order, so an entry's position is the number the draw lists use. A
// negative parent or childIndex is written as null.
Json nodesJson(const std::vector<ListedNode>& listing, const World& world, int slot) {
  Json nodes = Json::array();
  for (const ListedNode& listed : listing) {
    const SceneNode& node = *listed.node;
    const char* kind = kindWordOf(node);
    // The node's own file is passed to the look, since SPEC lines are read from the file the node
    // came from.
    nodes.push_back({{"file", listed.file},
                     {"kind", kind != nullptr ? Json(kind) : Json(nullptr)},
                     {"parent", listed.parent >= 0 ? Json(listed.parent) : Json(nullptr)},
                     {"childIndex", listed.childIndex >= 0 ? Json(listed.childIndex) : Json(nullptr)},
                     {"viewId", viewIdJson(viewIdOf(node, world))},
                     {"excludedViewId", viewIdJson(node.excludedViewId)},
                     {"sortByDistance", node.sortByDistance != 0},
                     {"world", toJson(node.world[slot])},
                     {"look", nodeLookJson(node, listed.file, slot)}});
  }
  return nodes;
}

// No main view means no main camera, so the report holds null.
Json mainCameraJson(const World& world, int slot) {
  if (world.mainView == nullptr) return nullptr;
  const ViewCamera& camera = *world.mainView->camera;
  return {{"eye", toJson(camera.eye[slot])},
          {"at", toJson(camera.at[slot])},
          {"up", toJson(camera.up[slot])},
          {"view", toJson(camera.view[slot])},
          {"projection", toJson(camera.projection[slot])}};
}

// Every text of the report as UTF-8, which JSON holds only: file names are any bytes, and one
// that is not UTF-8 is printed escaped (escapedUtf8).
void escapeTexts(Json& json) {
  // Strings are replaced in place. For an object, the loop visits values, so object keys are not
  // passed through.
  if (json.is_string()) {
    json = escapedUtf8(json.get_ref<const std::string&>());
  } else if (json.is_structured()) {
    for (Json& element : json) escapeTexts(element);
  }
}

}  // namespace

Json reportScene(const World& world, const SteppedFrames& frames, uint32_t renderWidth, uint32_t renderHeight) {
  // Every per-slot value in the report is read at this one slot.
  const int slot = frames.slot;
  std::vector<ListedNode> listing;
  // Without a root the listing is empty: no nodes are reported, and every draw list entry becomes
  // null.
  if (world.root) listing = listNodes(*world.root, rootSceneFile);
  NodeIndex index;
  // Maps each listed node to its position, for drawListJson.
  for (std::size_t i = 0; i < listing.size(); ++i) index.emplace(listing[i].node, static_cast<int>(i));

  // loudness, soundColorTrack and musicPath are shared state read here, not parts of the World.
  Json report = {{"slot", slot},
                 {"delta", frames.delta},
                 {"time", frames.time},
                 {"clientSize", Json::array({renderWidth, renderHeight})},
                 {"nextViewId", world.nextViewId},
                 {"views", viewsJson(world, slot, index)},
                 {"nodes", nodesJson(listing, world, slot)},
                 {"mainCamera", mainCameraJson(world, slot)},
                 {"loudness", loudness[slot]},
                 {"soundColor", toJson(soundColorTrack.value[slot])},
                 {"music", musicPath}};
  // Runs last so that file names from the listing and spec paths from the looks are covered too.
  escapeTexts(report);
  return report;
}

}  // namespace glowmere::inspect
