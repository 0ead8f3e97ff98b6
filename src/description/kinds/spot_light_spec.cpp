/*
 * Reads a LIGHT spec file into a SpotLightSpec: 'w' and 'h' size the 2D shadow map, 'near' and
 * 'far' set its planes, and 's' lines key the angle, colour or on/off track chosen by the current
 * variable.
 */
#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<SpotLightSpec>;

constexpr std::string_view variables[] = {"angle", "color", "isActive"};
// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm variableForms[] = {KeyForm::scalar, KeyForm::color, KeyForm::activity};
static_assert(std::size(variableForms) == std::size(variables));

// Indices follow the variables array: 0 angle, 1 color, any higher isActive; angle keys are read
// with specFilePi passed in, as the eye's field of view is.
void addKey(Line& l, const TokenList& t) {
  switch (l.variable) {
    case 0:
      addScalarKeyLine(l.spec.angle, t, specFilePi);
      break;
    case 1:
      addColorKeyLine(l.spec.color, t);
      break;
    default:
      addActivityKeyLine(l.spec.activity, t);
      break;
  }
}

constexpr KeywordRule<Line> rules[] = {
    {"var", 2, nullptr},
    {"s", 3, addKey},
    {"w", 2, [](Line& l, const TokenList& t) { l.spec.viewSizes.width = parseIntOr(t[1], defaultViewSize); }},
    {"h", 2, [](Line& l, const TokenList& t) { l.spec.viewSizes.height = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](Line& l, const TokenList& t) { l.spec.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](Line& l, const TokenList& t) { l.spec.farPlane = parseFloatOr(t[1], 100.0f); }},
};

constexpr auto shapes = keywordShapes(rules);
// No mesh is needed; the view is a shadow map.
constexpr SpecFileTables tables{"LIGHT", shapes, variables, variableForms, false, ViewForm::shadowMap};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<SpotLightSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind spotLightSpecKind{tables, read};

}  // namespace glowmere
