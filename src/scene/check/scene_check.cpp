#include "scene/check/scene_check.h"

#include <map>
#include <set>
#include <span>
#include <utility>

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

// A scene file as checked: read and checked once, whatever way its path is written and however
// many nodes it makes.
struct SceneFileCheck {
  bool read = false;  // read (or tried)
  std::string why;    // why it cannot be read; empty when it can
  std::vector<ChildLine> children;  // those the player follows: the first 15
  std::size_t specLine = 0;         // the SPEC line that gives the node its kind; 0: none
  ViewRequest view;                 // the view of that kind, if it makes one
  bool onPath = false;              // a node of it is being walked, above the current one
};

class SceneCheck {
 public:
  explicit SceneCheck(std::vector<Finding>& findings) : findings_(findings) {}

  // Walks the nodes the player makes from the root file, in its order and within its limits. Each
  // file is read and checked once; each node is a step of the walk, which stops where the player
  // stops (at maxSceneNodes), so that files naming each other many times over cost no more than
  // the scene the player makes of them.
  void checkRoot(const std::string& rootFile) {
    SceneFileCheck& root = fileOf(rootFile);
    if (!readable(root, rootFile, LineReport(findings_, rootFile, 0))) return;
    checkNode(root, rootFile, 1);
  }

 private:
  // A node of the file at `depth` (the root at 1), then its children.
  void checkNode(SceneFileCheck& file, const std::string& path, int depth) {
    checkView(file, path);
    file.onPath = true;
    for (const ChildLine& child : file.children) {
      const LineReport report(findings_, path, child.line);
      SceneFileCheck& childFile = fileOf(child.path);
      if (childFile.onPath) {
        reportOnce(report, "child '" + child.path + "' includes itself: it is not read");
        continue;
      }
      if (depth >= maxSceneDepth) {
        reportOnce(report, "child '" + child.path + "' is not read: it would lie deeper than the " +
                               std::to_string(maxSceneDepth) + " files a scene may nest");
        continue;
      }
      if (nodes_ >= static_cast<std::size_t>(maxSceneNodes)) {
        if (!std::exchange(nodesReported_, true)) {
          report.error("child '" + child.path + "' is not read, nor any child after it: the scene has its " +
                       std::to_string(maxSceneNodes) + " nodes");
        }
        continue;
      }
      nodes_ += 1;
      if (!readable(childFile, child.path, report)) continue;
      checkNode(childFile, child.path, depth + 1);
    }
    file.onPath = false;
  }

  // Each node whose kind makes a view takes one of the 15 view ids and the memory of its targets.
  void checkView(const SceneFileCheck& file, const std::string& path) {
    if (file.specLine == 0 || file.view.kindWord.empty()) return;
    const LineReport report(findings_, path, file.specLine);
    const std::size_t before = findings_.size();
    if (!assets_.viewFits(file.view, report)) {
      deduplicate(before);
      return;
    }
    if (views_ + 1 > static_cast<std::size_t>(maxViews)) {
      reportOnce(report, "this " + std::string(file.view.kindWord) + " node's view is view " + std::to_string(views_ + 1) +
                             ", beyond the " + std::to_string(maxViews) +
                             " there is room for (the main view included): the node is dropped");
      return;
    }
    views_ += 1;
    assets_.viewMade(file.view);
  }

  // The file's entry, by the file as one name; read on the first call of readable.
  SceneFileCheck& fileOf(const std::string& path) {
    const auto spelt = bySpelling_.find(path);
    if (spelt != bySpelling_.end()) return *spelt->second;
    SceneFileCheck& file = files_[sceneFileIdentity(path)];
    bySpelling_.emplace(path, &file);
    return file;
  }

  // Whether the scene file can be read, reading and checking it the first time; reports at the
  // naming line why not.
  bool readable(SceneFileCheck& file, const std::string& path, const LineReport& report) {
    if (!file.read) {
      file.read = true;
      readFile(file, path);
    }
    if (file.why.empty()) return true;
    reportOnce(report, "cannot read scene file '" + path + "': " + file.why);
    return false;
  }

  void readFile(SceneFileCheck& file, const std::string& path) {
    std::vector<ChildLine> children;
    SceneLineCheck lines;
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
            checkSpecLine(file, tokens, line, report);
          }
        },
        file.why);
    lines.finish(findings_, path);
    if (children.size() > static_cast<std::size_t>(maxChildren)) {
      LineReport(findings_, path, children[maxChildren].line)
          .error("more than " + std::to_string(maxChildren) + " child lines: this child and the ones after it are not read");
      children.resize(maxChildren);
    }
    file.children = std::move(children);
  }

  void checkSpecLine(SceneFileCheck& file, const TokenList& tokens, std::size_t line, const LineReport& report) {
    if (!isNodeKindWord(tokens[1])) {
      report.error("'" + tokens[1] + "' is no kind word (" + kindWordList() + "): the line is ignored");
      return;
    }
    if (file.specLine != 0) {
      report.error("the node has its kind from line " + std::to_string(file.specLine) + ": this SPEC line is not read");
      return;
    }
    const SpecFileTables* tables = specTablesOf(tokens[1]);
    if (tables == nullptr) return;
    const SpecFileOutcome* outcome = specOutcomeOf(*tables, tokens[2], report);
    // A kind dropped for want of a mesh leaves the node open to a later SPEC line.
    if (outcome == nullptr || !outcome->keepsKind) return;
    file.specLine = line;
    if (tables->makesView()) file.view = outcome->view;
  }

  // A spec file is read and checked once for each kind it is read as; reports at every line that
  // names it when it cannot be read.
  const SpecFileOutcome* specOutcomeOf(const SpecFileTables& tables, const std::string& path, const LineReport& report) {
    const std::string key = std::string(tables.kindWord) + " " + sceneFileIdentity(path);
    auto found = specFiles_.find(key);
    if (found == specFiles_.end()) {
      std::string why;
      const bool read = readTextLines(path, [](std::size_t, const TokenList&) {}, why);
      found = specFiles_.emplace(key, read ? checkSpecFile(tables, path, findings_, assets_) : SpecFileOutcome{}).first;
      if (!read) specWhy_[key] = why;
    }
    if (!found->second.read) {
      report.error("cannot read spec file '" + path + "': " + specWhy_[key]);
      return nullptr;
    }
    return &found->second;
  }

  // Reports an error at the line unless the same was reported there before: a file's line stands
  // for every node the file makes.
  void reportOnce(const LineReport& report, const std::string& message) {
    const std::size_t before = findings_.size();
    report.error(message);
    deduplicate(before);
  }

  // Drops the finding added at `index` if it was reported before.
  void deduplicate(std::size_t index) {
    if (index >= findings_.size()) return;
    const Finding& added = findings_[index];
    if (!reported_.insert(std::to_string(added.line) + " " + added.file + " " + added.message).second) {
      findings_.erase(findings_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  std::vector<Finding>& findings_;
  AssetChecks assets_;
  std::map<std::string, SceneFileCheck> files_;               // by the file as one name
  std::map<std::string, SceneFileCheck*> bySpelling_;
  std::map<std::string, SpecFileOutcome> specFiles_;          // by kind word and the file as one name
  std::map<std::string, std::string> specWhy_;
  std::set<std::string> reported_;
  std::size_t nodes_ = 1;  // the root
  bool nodesReported_ = false;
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
  check.checkRoot(rootFile);
  checkSoundColorFile(soundColorFile, findings);
  return findings;
}

std::vector<Finding> checkScene() { return checkScene("scene/root.txt", soundColorFilePath); }

}  // namespace glowmere
