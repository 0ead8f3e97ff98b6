#include "formats/text_reader.h"
#include "scene/keyword_tables.h"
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
  int32_t width = 256;
  int32_t height = 256;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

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
    {"w", 2, [](LightSpec& s, const TokenList& t) { s.width = parseIntOr(t[1], 256); }},
    {"h", 2, [](LightSpec& s, const TokenList& t) { s.height = parseIntOr(t[1], 256); }},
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
  data->color = ColorTrack(defaultLightColor);
  LightSpec spec{*data};
  if (!readKeywordFile<LightSpec>(path, lightKeywords, spec)) return false;
  if (theWorld == nullptr) return false;
  World& world = *theWorld;
  int32_t result = 0;
  RenderView* view = createRenderView(world.nextViewId, static_cast<uint32_t>(spec.width),
                                      static_cast<uint32_t>(spec.height), true, false, &result);
  if (result < 0) {
    destroyRenderView(view);
    return false;
  }
  setProjection(*view->camera, spec.nearPlane, spec.farPlane, defaultSpotAngle);
  world.nextViewId += 1;
  data->cameraData = view->camera;
  world.spotViews.push_back(view);
  return true;
}

SpecFileTables lightSpecTables() {
  return {"LIGHT", lightKeywordShapes, lightVariables, lightVariableForms, false, true};
}

}  // namespace glowmere
