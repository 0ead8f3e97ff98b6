/*
 * Checks each scene-file line once the keyword table has matched it. checkLine sends track key
 * lines to checkKeyLine with that keyword's own first-key flag, and checks other lines for extra
 * words, paths or numbers. finish runs after the file's last line and gives at most one warning,
 * at the first eye key line, when the file has no CameraMatrix line.
 */
#include "description/scene_line_check.h"

#include <algorithm>

#include "description/line_check.h"
#include "description/scene_reader.h"

namespace glowmere {

namespace {

const SceneKeyLine* keyLineOf(std::string_view word) {
  for (const SceneKeyLine& keyLine : sceneFileKeyLines()) {
    if (keyLine.word == word) return &keyLine;
  }
  return nullptr;
}

bool isEyeKeyword(std::string_view word) { return word == "pos" || word == "at" || word == "up"; }

}  // namespace

void SceneLineCheck::checkLine(const KeywordShape& keyword, const TokenList& tokens, const LineReport& report) {
  if (const SceneKeyLine* keyLine = keyLineOf(keyword.word)) {
    // The map's operator[] adds a false entry the first time a keyword is seen, so "t", "rx" and
    // the others each track their own first key.
    checkKeyLine(keyLine->form, tokens, trackHasKey_[tokens[0]], report);
    if (isEyeKeyword(keyword.word) && firstEyeKeyLine_ == 0) {
      // 0 means no eye key seen yet, so only the first eye line is kept for the warning.
      firstEyeKeyLine_ = report.line();
      firstEyeKeyword_ = tokens[0];
    }
    return;
  }
  checkExtraWords(tokens, keyword.tokensNeeded, report);
  if (keyword.word == "child") {
    checkPathInSceneFolder(tokens[1], report);
  } else if (keyword.word == "SPEC") {
    // A line with another kind word is not read, so neither is its file.
    if (std::any_of(kinds_.begin(), kinds_.end(), [&](const SpecKind* kind) { return kind->word() == tokens[1]; })) {
      checkPathInSceneFolder(tokens[2], report);
    }
  } else if (keyword.word == "CameraMatrix") {
    // Since finish runs after every line, a CameraMatrix line anywhere in the file, even after the
    // eye keys, prevents the warning.
    lookAtMode_ = true;
  } else {
    // "mx", "my", "mz": four numbers.
    for (std::size_t i = 1; i < keyword.tokensNeeded; ++i) checkNumber(tokens[i], report);
  }
}

void SceneLineCheck::finish(std::vector<Finding>& findings, const std::string& file) const {
  if (lookAtMode_ || firstEyeKeyLine_ == 0) return;
  LineReport(findings, file, firstEyeKeyLine_)
      .warning("'" + firstEyeKeyword_ +
               "' keys place the node only after a 'CameraMatrix' line in its file: without one the node "
               "follows its t, rx, ry, rz and scale tracks, and an eye stays where they put it");
}

}  // namespace glowmere
