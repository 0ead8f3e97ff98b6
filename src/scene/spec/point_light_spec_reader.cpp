/*
 * Reads a point light's spec file and gives the light a shadow cube view. The keyword table fills
 * a PointLightSpec with the light object, the face size and the near and far planes, and "var"
 * chooses whether "s" lines key the colour track or the activity track. After reading, the cube
 * view's cost is checked and the view is created with one face size. Its camera takes a cube
 * projection, which is also copied to the render slot, before the view joins theWorld's
 * point-light views.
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

constexpr std::string_view pointLightVariables[] = {"color", "isActive"};

struct PointLightSpec {
  PointLightData& data;
  VariableSelection variable{pointLightVariables};
  int32_t faceSize = defaultViewSize;
  float nearPlane = 1.0f;
  float farPlane = 100.0f;
};

constexpr KeywordRule<PointLightSpec> pointLightKeywords[] = {
    {"var", 2, [](PointLightSpec& s, const TokenList& t) { s.variable.select(t[1]); }},
    {"dim", 2, [](PointLightSpec& s, const TokenList& t) { s.faceSize = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](PointLightSpec& s, const TokenList& t) { s.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](PointLightSpec& s, const TokenList& t) { s.farPlane = parseFloatOr(t[1], 100.0f); }},
    {"s", 3,
     [](PointLightSpec& s, const TokenList& t) {
       // Index 0 keys the colour; every other index keys the activity.
       if (s.variable.current() == 0) {
         addColorKeyLine(s.data.color, t);
       } else {
         addActivityKeyLine(s.data.activity, t);
       }
     }},
};

// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm pointLightVariableForms[] = {KeyForm::color, KeyForm::activity};
static_assert(std::size(pointLightVariableForms) == std::size(pointLightVariables));

constexpr auto pointLightKeywordShapes = keywordShapes(pointLightKeywords);

}  // namespace

bool readPointLightSpec(const std::string& path, PointLightData* data) {
  if (data == nullptr) return false;
  // The default colour is set first, so the file's colour keys are added onto a track that already
  // holds it.
  data->color = ColorTrack(defaultLightColor);
  PointLightSpec spec{*data};
  if (!readKeywordFile<PointLightSpec>(path, pointLightKeywords, spec)) return false;
  if (theWorld == nullptr) return false;
  World& world = *theWorld;
  const ViewRequest request = viewRequestOf(ViewForm::shadowCube, "POINTLIGHT", 0, 0, spec.faceSize);
  if (!sceneViewFits(request.bytes(), request.what(), {path})) return false;
  int32_t result = 0;
  CubeRenderView* view = createCubeRenderView(world.nextViewId, request.width, true, &result);
  // On a negative result, the view the call returned is destroyed, and nothing is registered or
  // counted.
  if (result < 0) {
    destroyCubeRenderView(view);
    return false;
  }
  sceneViewMade(request.bytes());
  world.nextViewId += 1;
  data->cameraData = view->camera;
  setCubeProjection(*data->cameraData, spec.nearPlane, spec.farPlane);
  // Both slots hold the new projection from the start.
  data->cameraData->projection[renderSlot] = data->cameraData->projection[updateSlot];
  world.pointLightViews.push_back(view);
  return true;
}

SpecFileTables pointLightSpecTables() {
  return {"POINTLIGHT", pointLightKeywordShapes, pointLightVariables, pointLightVariableForms, false, ViewForm::shadowCube};
}

}  // namespace glowmere
