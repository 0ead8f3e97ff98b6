/*
 * Reads the eye's spec file straight into an EyeData; its only keys are field-of-view keys. It
 * then points the eye at the main view's camera.
 */
#include "formats/text_reader.h"
#include "scene/keyword_tables.h"
#include "scene/spec/spec_lines.h"
#include "scene/spec/spec_readers.h"
#include "world/kinds/kind_objects.h"
#include "world/world.h"

namespace glowmere {

namespace {

// The eye has one variable: "var" lines are accepted and change nothing.
constexpr KeywordRule<EyeData> eyeKeywords[] = {
    {"var", 2, [](EyeData&, const TokenList&) {}},
    {"s", 3, [](EyeData& eye, const TokenList& t) { addScalarKeyLine(eye.fieldOfView, t, specFilePi); }},
};

// The one variable's "s" lines.
constexpr KeyForm eyeVariableForms[] = {KeyForm::scalar};

constexpr auto eyeKeywordShapes = keywordShapes(eyeKeywords);

}  // namespace

bool readEyeSpec(const std::string& path, EyeData* data) {
  if (data == nullptr) return false;
  // The file is read before the world is checked, so the keys are already in data even when false
  // comes back for a missing world or main view.
  if (!readKeywordFile<EyeData>(path, eyeKeywords, *data)) return false;
  if (theWorld == nullptr || theWorld->mainView == nullptr) return false;
  data->cameraData = theWorld->mainView->camera;
  return true;
}

SpecFileTables eyeSpecTables() {
  return {"EYE", eyeKeywordShapes, {}, eyeVariableForms, false, ViewForm::none};
}

}  // namespace glowmere
