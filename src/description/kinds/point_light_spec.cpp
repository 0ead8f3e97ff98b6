/*
 * Reads a POINTLIGHT spec file into a PointLightSpec: 'dim' sets the shadow cube's face size,
 * 'near' and 'far' its planes, and 's' lines key the colour or on/off track of the current
 * variable; the kind needs no mesh.
 */
#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<PointLightSpec>;

constexpr std::string_view variables[] = {"color", "isActive"};
// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm variableForms[] = {KeyForm::color, KeyForm::activity};
static_assert(std::size(variableForms) == std::size(variables));

constexpr KeywordRule<Line> rules[] = {
    {"var", 2, nullptr},
    {"dim", 2, [](Line& l, const TokenList& t) { l.spec.viewSizes.faceSize = parseIntOr(t[1], defaultViewSize); }},
    {"near", 2, [](Line& l, const TokenList& t) { l.spec.nearPlane = parseFloatOr(t[1], 1.0f); }},
    {"far", 2, [](Line& l, const TokenList& t) { l.spec.farPlane = parseFloatOr(t[1], 100.0f); }},
    {"s", 3,
     [](Line& l, const TokenList& t) {
       // Variable 0 is color; any other index, here only isActive, keys the activity track.
       if (l.variable == 0) {
         addColorKeyLine(l.spec.color, t);
       } else {
         addActivityKeyLine(l.spec.activity, t);
       }
     }},
};

constexpr auto shapes = keywordShapes(rules);
// false: no mesh is needed; the shadow cube is the view it registers.
constexpr SpecFileTables tables{"POINTLIGHT", shapes, variables, variableForms, false, ViewForm::shadowCube};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<PointLightSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind pointLightSpecKind{tables, read};

}  // namespace glowmere
