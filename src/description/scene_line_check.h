#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "description/finding.h"
#include "description/keyword_tables.h"
#include "description/spec_kind.h"

namespace glowmere {

// Checks what the lines of one scene file give, line after line, once the reader's table has taken
// each line: the key lines of the transform tracks, the numbers of the static matrix, words the
// reader does not read, paths that lead out of the scene folder, and eye keys ("pos", "at", "up")
// in a file without "CameraMatrix", which the node never follows.
class SceneLineCheck {
 public:
  // `kinds`: the kinds SPEC lines may name; a line naming another word is not read, nor its file.
  explicit SceneLineCheck(std::span<const SpecKind* const> kinds) : kinds_(kinds) {}

  // A line whose keyword applies (matchKeyword).
  void checkLine(const KeywordShape& keyword, const TokenList& tokens, const LineReport& report);
  // After the file's last line.
  void finish(std::vector<Finding>& findings, const std::string& file) const;

 private:
  std::span<const SpecKind* const> kinds_;
  std::map<std::string, bool, std::less<>> trackHasKey_;
  bool lookAtMode_ = false;
  std::size_t firstEyeKeyLine_ = 0;
  std::string firstEyeKeyword_;
};

}  // namespace glowmere
