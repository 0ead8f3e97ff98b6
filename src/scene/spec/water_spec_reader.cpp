/*
 * Reads a water surface's spec file, builds a flat quad mesh of its width and depth, and gives it
 * a mirror view. The keyword table fills a WaterSpec, and "var" chooses whether "s" lines key the
 * material, colour or activity track. After reading, the mesh is built first, and then the mirror
 * view is checked and created. The view's camera takes the main view's camera as its source, and
 * the view joins theWorld's water views.
 */
#include "formats/text_reader.h"
#include "gpu/gpu_mesh.h"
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

constexpr std::string_view waterVariables[] = {"material", "color", "isActive"};

struct WaterSpec {
  WaterData& data;
  VariableSelection variable{waterVariables};
  float width = 15.0f;
  // These are the quad sizes; negative "w" or "h" values fall back to 15.
  float depth = 15.0f;
};

void addWaterKey(WaterSpec& s, const TokenList& t) {
  switch (s.variable.current()) {
    case 0:
      addColorKeyLine(s.data.material, t);
      break;
    case 1:
      addColorKeyLine(s.data.color, t);
      break;
    default:
      addActivityKeyLine(s.data.activity, t);
      break;
  }
}

// waterSpeed is taken as parsed, with no fallback; drawWater treats 0 as still water.
constexpr KeywordRule<WaterSpec> waterKeywords[] = {
    {"var", 2, [](WaterSpec& s, const TokenList& t) { s.variable.select(t[1]); }},
    {"s", 3, addWaterKey},
    {"w", 2, [](WaterSpec& s, const TokenList& t) { s.width = parseFloatOr(t[1], 15.0f); }},
    {"h", 2, [](WaterSpec& s, const TokenList& t) { s.depth = parseFloatOr(t[1], 15.0f); }},
    {"waterSpeed", 2, [](WaterSpec& s, const TokenList& t) { s.data.waterSpeed = parseFloat(t[1]); }},
};

// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm waterVariableForms[] = {KeyForm::color, KeyForm::color, KeyForm::activity};
static_assert(std::size(waterVariableForms) == std::size(waterVariables));

constexpr auto waterKeywordShapes = keywordShapes(waterKeywords);

}  // namespace

bool readWaterSpec(const std::string& path, WaterData* data) {
  if (data == nullptr) return false;
  WaterSpec spec{*data};
  if (!readKeywordFile<WaterSpec>(path, waterKeywords, spec)) return false;
  // The main view must exist, because it also serves as the mirror's source camera.
  if (theWorld == nullptr || theWorld->mainView == nullptr) return false;
  int32_t result = 0;
  data->mesh = buildWaterQuad(spec.width, spec.depth, &result);
  // If the view step fails after this point, the built mesh stays in data.
  if (result < 0) return false;
  World& world = *theWorld;
  const ViewRequest request = viewRequestOf(ViewForm::mirror, "WATER", 0, 0, 0);
  if (!sceneViewFits(request.bytes(), request.what(), {path})) return false;
  RenderView* view = createRenderView(world.nextViewId, request.width, request.height, false, true, &result);
  if (result < 0) {
    destroyRenderView(view);
    return false;
  }
  sceneViewMade(request.bytes());
  data->viewId = world.nextViewId++;
  data->cameraData = view->camera;
  data->cameraData->mirrorSource = world.mainView->camera;
  world.waterViews.push_back(view);
  return true;
}

SpecFileTables waterSpecTables() {
  return {"WATER", waterKeywordShapes, waterVariables, waterVariableForms, false, ViewForm::mirror};
}

}  // namespace glowmere
