/*
 * Reads a WATER spec file into a WaterSpec: 'w' and 'h' set the quad's width along x and depth
 * along z, 'waterSpeed' the time divisor, and 's' lines key the material, colour or on/off track.
 */
#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<WaterSpec>;

constexpr std::string_view variables[] = {"material", "color", "isActive"};
// The key form of each variable's "s" lines, in the order of the variable names.
constexpr KeyForm variableForms[] = {KeyForm::color, KeyForm::color, KeyForm::activity};
static_assert(std::size(variableForms) == std::size(variables));

// 0 keys material, 1 color, any higher index isActive, in the variables array's order.
void addKey(Line& l, const TokenList& t) {
  switch (l.variable) {
    case 0:
      addColorKeyLine(l.spec.material, t);
      break;
    case 1:
      addColorKeyLine(l.spec.color, t);
      break;
    default:
      addActivityKeyLine(l.spec.activity, t);
      break;
  }
}

// Here 'w' and 'h' size the quad as floats, not a view in pixels as for a spot light; the mirror
// view takes half the window's size instead.
constexpr KeywordRule<Line> rules[] = {
    {"var", 2, nullptr},
    {"s", 3, addKey},
    {"w", 2, [](Line& l, const TokenList& t) { l.spec.width = parseFloatOr(t[1], 15.0f); }},
    {"h", 2, [](Line& l, const TokenList& t) { l.spec.depth = parseFloatOr(t[1], 15.0f); }},
    {"waterSpeed", 2, [](Line& l, const TokenList& t) { l.spec.waterSpeed = parseFloat(t[1]); }},
};

constexpr auto shapes = keywordShapes(rules);
constexpr SpecFileTables tables{"WATER", shapes, variables, variableForms, false, ViewForm::mirror};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<WaterSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind waterSpecKind{tables, read};

}  // namespace glowmere
