#include "description/kinds/spec_kinds.h"
#include "description/spec_values.h"

namespace glowmere {

namespace {

using Line = SpecLine<EyeSpec>;

// The eye has one variable: "var" lines are accepted and change nothing.
constexpr KeyForm variableForms[] = {KeyForm::scalar};

constexpr KeywordRule<Line> rules[] = {
    {"var", 2, nullptr},
    {"s", 3, [](Line& l, const TokenList& t) { addScalarKeyLine(l.spec.fieldOfView, t, specFilePi); }},
};

constexpr auto shapes = keywordShapes(rules);
constexpr SpecFileTables tables{"EYE", shapes, {}, variableForms, false, ViewForm::none};

std::unique_ptr<KindSpec> read(const std::string& path, SpecFileReading& reading) {
  return readSpecFile<EyeSpec>(path, reading, tables, rules);
}

}  // namespace

const SpecKind eyeSpecKind{tables, read};

}  // namespace glowmere
