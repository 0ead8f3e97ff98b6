#include "scene/check/scene_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>

#include "anim/sound_color_file.h"
#include "anim/start_sound.h"
#include "formats/text_reader.h"
#include "scene/check/asset_check.h"
#include "scene/check/line_check.h"
#include "scene/check/scene_line_check.h"
#include "scene/check/spec_check.h"
#include "scene/node_kinds.h"
#include "scene/scene_file_reader.h"
#include "scene/spec/spec_readers.h"
#include "world/scene_node.h"

namespace glowmere {

namespace {

const SpecFileTables* specTablesOf(std::string_view kindWord) {
  static const SpecFileTables tables[] = {meshSpecTables(),       envSpecTables(),        eyeSpecTables(),
                                          lightSpecTables(),      pointLightSpecTables(), waterSpecTables()};
  for (const SpecFileTables& entry : tables) {
    if (entry.kindWord == kindWord) return &entry;
  }
  return nullptr;
}

std::string kindWordList() {
  std::string list;
  for (const KindReaderEntry& entry : nodeKindReaders()) list += (list.empty() ? "" : ", ") + std::string(entry.word);
  return list;
}

struct ChildLine {
  std::string path;
  std::size_t line;
};

class SceneCheck {
 public:
  explicit SceneCheck(std::vector<Finding>& findings) : findings_(findings) {}

  // Checks a scene file that could be read and, after it, its children; `ancestors` holds the
  // files being read above it.
  void checkFile(const std::string& path, std::vector<std::string>& ancestors) {
    std::vector<ChildLine> children;
    std::size_t specLine = 0;
    SceneLineCheck lines;
    std::string why;
    readTextLines(
        path,
        [&](std::size_t line, const TokenList& tokens) {
          const LineReport report(findings_, path, line);
          const KeywordShape* keyword = matchKeyword(sceneFileKeywords(), tokens, report);
          if (keyword == nullptr) return;
          lines.checkLine(*keyword, tokens, report);
          if (keyword->word == "child") {
            children.push_back({tokens[1], line});
          } else if (keyword->word == "SPEC") {
            checkSpecLine(tokens, specLine, line, report);
          }
        },
        why);
    lines.finish(findings_, path);

    ancestors.push_back(sceneFileIdentity(path));
    for (std::size_t i = 0; i < children.size(); ++i) {
      const LineReport report(findings_, path, children[i].line);
      if (i == static_cast<std::size_t>(maxChildren)) {
        report.error("more than " + std::to_string(maxChildren) + " child lines: this child and the ones after it are not read");
        break;
      }
      const std::string& childPath = children[i].path;
      if (std::find(ancestors.begin(), ancestors.end(), sceneFileIdentity(childPath)) != ancestors.end()) {
        report.error("child '" + childPath + "' includes itself: it is not read");
        continue;
      }
      if (!readable(childPath, "scene", report)) continue;
      checkFile(childPath, ancestors);
    }
    ancestors.pop_back();
  }

  // Whether a text file can be read; reports at the naming line why not.
  bool readable(const std::string& path, const char* what, const LineReport& report) {
    std::string why;
    if (readTextLines(path, [](std::size_t, const TokenList&) {}, why)) return true;
    report.error(std::string("cannot read ") + what + " file '" + path + "': " + why);
    return false;
  }

 private:
  void checkSpecLine(const TokenList& tokens, std::size_t& specLine, std::size_t line, const LineReport& report) {
    if (!isNodeKindWord(tokens[1])) {
      report.error("'" + tokens[1] + "' is no kind word (" + kindWordList() + "): the line is ignored");
      return;
    }
    if (specLine != 0) {
      report.error("the node has its kind from line " + std::to_string(specLine) + ": this SPEC line is not read");
      return;
    }
    const SpecFileTables* tables = specTablesOf(tokens[1]);
    if (tables == nullptr || !readable(tokens[2], "spec", report)) return;
    const SpecFileOutcome outcome = specFiles_.check(*tables, tokens[2], findings_);
    // A kind dropped for want of a mesh leaves the node open to a later SPEC line.
    if (!outcome.keepsKind) return;
    specLine = line;
    if (!tables->makesView) return;
    views_ += 1;
    if (views_ > static_cast<std::size_t>(maxViews)) {
      report.error("this " + tokens[1] + " node's view is view " + std::to_string(views_) + ", beyond the " +
                   std::to_string(maxViews) + " there is room for (the main view included): the node is dropped");
    }
  }

  std::vector<Finding>& findings_;
  SpecFileChecks specFiles_;
  std::size_t views_ = 1;  // the main view
};

void checkSoundColorFile(const std::string& path, std::vector<Finding>& findings) {
  std::vector<KeywordShape> keywords;
  for (const auto& rule : soundColorKeywords()) keywords.push_back({rule.word, rule.tokensNeeded});
  bool trackHasKey = false;
  std::string musicPath = defaultMusicPath;
  std::size_t musicLine = 0;
  std::string why;
  if (!readTextLines(
          path,
          [&](std::size_t line, const TokenList& tokens) {
            const LineReport report(findings, path, line);
            const KeywordShape* keyword = matchKeyword(keywords, tokens, report);
            if (keyword == nullptr) return;
            if (keyword->word == "mp3") {
              musicPath = tokens[1];
              musicLine = line;
              checkExtraWords(tokens, keyword->tokensNeeded, report);
              checkPathInSceneFolder(musicPath, report);
            } else {
              checkKeyLine(KeyForm::color, tokens, trackHasKey, report);
            }
          },
          why)) {
    LineReport(findings, path, 0).error("cannot read the sound colour file: " + why);
    return;
  }
  checkMusicFile(musicPath, LineReport(findings, path, musicLine));
}

}  // namespace

std::vector<Finding> checkScene(const std::string& rootFile, const std::string& soundColorFile) {
  std::vector<Finding> findings;
  SceneCheck check(findings);
  std::vector<std::string> ancestors;
  if (check.readable(rootFile, "scene", LineReport(findings, rootFile, 0))) check.checkFile(rootFile, ancestors);
  checkSoundColorFile(soundColorFile, findings);
  return findings;
}

std::vector<Finding> checkScene() { return checkScene("scene/root.txt", soundColorFilePath); }

}  // namespace glowmere
