/*
 * Reads an environment probe's spec file into an EnvProbeData and gives the probe a cube view to
 * render its surroundings into. Each keyword line is dispatched through envKeywords onto an
 * EnvSpec, which holds the probe object and the settings used only while reading. A "var" line
 * picks which track the "s" lines after it key. After the whole file is read, the asset lines are
 * loaded and the view's cost is checked. The cube view is then created, its camera is handed to
 * the probe, and the view is registered with theWorld.
 */
#include "core/frame_slots.h"
#include "formats/text_reader.h"
#include "scene/keyword_tables.h"
#include "scene/scene_assets.h"
#include "scene/scene_memory.h"
#include "scene/spec/spec_lines.h"
#include "scene/spec/spec_readers.h"
#include "world/kinds/kind_objects.h"
#include "world/render_view.h"
#include "world/world.h"

namespace glowmere {

namespace {

// The index order matters: addEnvKey and envVariableForms both rely on material, isActive and
// meshColor being 0, 1 and 2.
constexpr std::string_view envVariables[] = {"material", "isActive", "meshColor"};

struct EnvSpec {
  EnvProbeData& data;
  VariableSelection variable{envVariables};
  int32_t faceSize = defaultViewSize;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
  SpecAssetLines assets{};
  std::size_t line = 0;
};

// Sends an "s" line to the track of the variable last chosen; any index past 1 goes to meshColor.
void addEnvKey(EnvSpec& s, const TokenList& t) {
  switch (s.variable.current()) {
    case 0:
      addColorKeyLine(s.data.material, t);
      break;
    case 1:
      addActivityKeyLine(s.data.activity, t);
      break;
    default:
      addColorKeyLine(s.data.meshColor, t);
      break;
  }
}

constexpr KeywordRule<EnvSpec> envKeywords[] = {
    {"tex", 2, [](EnvSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::tex, t[1], s.line); }},
    {"atttex", 2, [](EnvSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::atttex, t[1], s.line); }},
    {"normtex", 2, [](EnvSpec& s, const TokenList& t) { s.assets.texture(SpecAssetLines::normtex, t[1], s.line); }},
    {"mesh", 2, [](EnvSpec& s, const TokenList& t) { s.assets.mesh(t[1], s.line); }},
    {"var", 2, [](EnvSpec& s, const TokenList& t) { s.variable.select(t[1]); }},
    {"dim", 2, [](EnvSpec& s, const TokenList& t) { s.faceSize = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](EnvSpec& s, const TokenList& t) { s.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](EnvSpec& s, const TokenList& t) { s.farPlane = parseFloatOr(t[1], 100.0f); }},
    {"s", 3, addEnvKey},
    {"soundColor", 2, [](EnvSpec& s, const TokenList& t) { s.data.soundColor = parseBool(t[1]); }},
};

// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm envVariableForms[] = {KeyForm::color, KeyForm::activity, KeyForm::color};
static_assert(std::size(envVariableForms) == std::size(envVariables));

constexpr auto envKeywordShapes = keywordShapes(envKeywords);

}  // namespace

bool readEnvSpec(const std::string& path, EnvProbeData* data) {
  if (data == nullptr || theWorld == nullptr) return false;
  EnvSpec spec{*data};
  if (!readKeywordFile<EnvSpec>(path, envKeywords, spec)) return false;
  spec.assets.load(path, data->mesh, data->tex, data->atttex, data->normtex);
  // A probe without a mesh has nothing to show its environment on: no cube view is made for it.
  if (data->mesh == nullptr) return false;
  World& world = *theWorld;
  const ViewRequest request = viewRequestOf(ViewForm::probeCube, "ENV", 0, 0, spec.faceSize);
  // The view's bytes are checked before it is created, and sceneViewMade records them only once
  // creation has succeeded.
  if (!sceneViewFits(request.bytes(), request.what(), {path})) return false;
  int32_t result = 0;
  CubeRenderView* view = createCubeRenderView(world.nextViewId, request.width, false, &result);
  if (result < 0) {
    destroyCubeRenderView(view);
    return false;
  }
  sceneViewMade(request.bytes());
  // The probe keeps the id its view was created under before the counter moves on.
  data->viewId = world.nextViewId++;
  data->cameraData = view->camera;
  setCubeProjection(*data->cameraData, spec.nearPlane, spec.farPlane);
  // Copies the new projection into the render slot as well, so both slots agree from the first
  // frame.
  data->cameraData->projection[renderSlot] = data->cameraData->projection[updateSlot];
  world.environmentViews.push_back(view);
  return true;
}

SpecFileTables envSpecTables() {
  return {"ENV", envKeywordShapes, envVariables, envVariableForms, true, ViewForm::probeCube};
}

}  // namespace glowmere
