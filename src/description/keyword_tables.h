#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "formats/text_reader.h"

namespace glowmere {

// A reader's keyword without its action: the word and the tokens its line needs (keyword
// included). Lets a tool look at a file with the reader's own table without reading it into a
// scene.
struct KeywordShape {
  std::string_view word;
  std::size_t tokensNeeded;
};

template <typename Target, std::size_t N>
constexpr std::array<KeywordShape, N> keywordShapes(const KeywordRule<Target> (&rules)[N]) {
  std::array<KeywordShape, N> shapes{};
  for (std::size_t i = 0; i < N; ++i) shapes[i] = {rules[i].word, rules[i].tokensNeeded};
  return shapes;
}

// The track behind a key line: what its key values are made of.
enum class KeyForm { scalar, vec3, color, activity };

// The view a kind registers, if any: a spot light's shadow map of "w" x "h" pixels, a point
// light's shadow cube or a probe's cube of six "dim" x "dim" faces, or a water surface's mirror
// view of half the window's size.
enum class ViewForm { none, shadowMap, shadowCube, probeCube, mirror };

// The size of a view whose spec file gives none, or a negative one.
inline constexpr int defaultViewSize = 256;

// What a spec file kind's reader accepts: its keywords in test order, the names of its "var"
// lines (the first selected at the start of the file; none when "var" lines are ignored), and the
// key form of each variable's "s" lines (one form when the file has a single variable); whether the
// kind is dropped when its file names no mesh it can import, and the view it registers.
struct SpecFileTables {
  std::string_view kindWord;
  std::span<const KeywordShape> keywords;
  std::span<const std::string_view> variables;
  std::span<const KeyForm> variableForms;
  bool needsMesh;
  ViewForm view;
  bool makesView() const { return view != ViewForm::none; }
};

}  // namespace glowmere
