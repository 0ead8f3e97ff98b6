/*
 * Reads a spot light's spec file and gives the light a shadow-map view of its own. While the
 * keyword table runs, LightSpec carries the light object and the view settings, and "var" picks
 * which track the following "s" lines key. After the file is read, a w by h shadow-map view is
 * checked and created, with a projection from near, far and the default spot angle. Its camera is
 * given to the light, and the view is added to theWorld's spot views.
 */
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

constexpr std::string_view lightVariables[] = {"angle", "color", "isActive"};

struct LightSpec {
  SpotLightData& data;
  VariableSelection variable{lightVariables};
  int32_t width = defaultViewSize;
  int32_t height = defaultViewSize;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

// Index 0 keys the angle in units of π, 1 the colour, and anything else the activity, matching
// lightVariables.
void addLightKey(LightSpec& s, const TokenList& t) {
  switch (s.variable.current()) {
    case 0:
      addScalarKeyLine(s.data.angle, t, specFilePi);
      break;
    case 1:
      addColorKeyLine(s.data.color, t);
      break;
    default:
      addActivityKeyLine(s.data.activity, t);
      break;
  }
}

constexpr KeywordRule<LightSpec> lightKeywords[] = {
    {"var", 2, [](LightSpec& s, const TokenList& t) { s.variable.select(t[1]); }},
    {"s", 3, addLightKey},
    {"w", 2, [](LightSpec& s, const TokenList& t) { s.width = parseIntOr(t[1], defaultViewSize); }},
    {"h", 2, [](LightSpec& s, const TokenList& t) { s.height = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](LightSpec& s, const TokenList& t) { s.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](LightSpec& s, const TokenList& t) { s.farPlane = parseFloatOr(t[1], 100.0f); }},
};

// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm lightVariableForms[] = {KeyForm::scalar, KeyForm::color, KeyForm::activity};
static_assert(std::size(lightVariableForms) == std::size(lightVariables));

constexpr auto lightKeywordShapes = keywordShapes(lightKeywords);

}  // namespace

bool readLightSpec(const std::string& path, SpotLightData* data) {
  if (data == nullptr) return false;
  // The colour track starts from the default light colour before any "s" keys from the file are
  // added to it.
  data->color = ColorTrack(defaultLightColor);
  LightSpec spec{*data};
  if (!readKeywordFile<LightSpec>(path, lightKeywords, spec)) return false;
  if (theWorld == nullptr) return false;
  World& world = *theWorld;
  const ViewRequest request = viewRequestOf(ViewForm::shadowMap, "LIGHT", spec.width, spec.height, 0);
  if (!sceneViewFits(request.bytes(), request.what(), {path})) return false;
  int32_t result = 0;
  RenderView* view = createRenderView(world.nextViewId, request.width, request.height, true, false, &result);
  if (result < 0) {
    destroyRenderView(view);
    return false;
  }
  sceneViewMade(request.bytes());
  setProjection(*view->camera, spec.nearPlane, spec.farPlane, defaultSpotAngle);
  // The light keeps no view id; the counter just moves past the id the view took.
  world.nextViewId += 1;
  data->cameraData = view->camera;
  world.spotViews.push_back(view);
  return true;
}

SpecFileTables lightSpecTables() {
  return {"LIGHT", lightKeywordShapes, lightVariables, lightVariableForms, false, ViewForm::shadowMap};
}

}  // namespace glowmere
