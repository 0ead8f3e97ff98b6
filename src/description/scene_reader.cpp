#include "description/scene_reader.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "description/line_check.h"
#include "description/scene_line_check.h"
#include "anim/sound_color_file.h"
#include "anim/start_sound.h"
#include "description/spec_values.h"
#include "formats/scene_folder.h"
#include "formats/text_reader.h"
#include "platform/os/debug_output.h"

namespace glowmere {

namespace {

struct ChildLine {
  std::string path;
  std::size_t line;
};

// One scene file as read: its lines are read and checked once, whatever way its path is written
// and however many nodes it makes.
struct SceneFileContent {
  bool tried = false;
  bool read = false;
  std::string why;  // why it cannot be read
  TransformTracks transform;
  std::vector<ChildLine> children;  // those that are followed: the first 15
  std::vector<KindLine> kindLines;
  bool onPath = false;  // a node of it is being read, above the current one
};

void setStaticColumn(math::Matrix& m, int column, const TokenList& tokens) {
  for (int row = 0; row < 4; ++row) m.m[row][column] = parseFloat(tokens[static_cast<std::size_t>(row) + 1]);
}

// "child" and "SPEC" lines are taken by the reading itself, in file order.
constexpr KeywordRule<TransformTracks> sceneKeywords[] = {
    {"child", 2, nullptr},
    {"SPEC", 3, nullptr},
    {"mx", 5, [](TransformTracks& m, const TokenList& t) { setStaticColumn(m.local, 0, t); }},
    {"my", 5, [](TransformTracks& m, const TokenList& t) { setStaticColumn(m.local, 1, t); }},
    {"mz", 5, [](TransformTracks& m, const TokenList& t) { setStaticColumn(m.local, 2, t); }},
    {"t", 3, [](TransformTracks& m, const TokenList& t) { addVec3KeyLine(m.translation, t); }},
    {"rx", 3, [](TransformTracks& m, const TokenList& t) { addScalarKeyLine(m.rotationX, t, specFilePi); }},
    {"ry", 3, [](TransformTracks& m, const TokenList& t) { addScalarKeyLine(m.rotationY, t, specFilePi); }},
    {"rz", 3, [](TransformTracks& m, const TokenList& t) { addScalarKeyLine(m.rotationZ, t, specFilePi); }},
    {"scale", 3, [](TransformTracks& m, const TokenList& t) { addScalarKeyLine(m.scale, t); }},
    {"pos", 3, [](TransformTracks& m, const TokenList& t) { addVec3KeyLine(m.eye, t); }},
    {"at", 3, [](TransformTracks& m, const TokenList& t) { addVec3KeyLine(m.at, t); }},
    {"up", 3, [](TransformTracks& m, const TokenList& t) { addVec3KeyLine(m.up, t); }},
    {"CameraMatrix", 1, [](TransformTracks& m, const TokenList&) { m.lookAtMode = true; }},
};

constexpr auto sceneKeywordShapes = keywordShapes(sceneKeywords);

// The tracks the key keywords above feed.
constexpr SceneKeyLine sceneKeyLines[] = {
    {"t", KeyForm::vec3},       {"rx", KeyForm::scalar}, {"ry", KeyForm::scalar}, {"rz", KeyForm::scalar},
    {"scale", KeyForm::scalar}, {"pos", KeyForm::vec3},  {"at", KeyForm::vec3},   {"up", KeyForm::vec3},
};

constexpr bool everyKeyLineIsAKeyword() {
  for (const SceneKeyLine& keyLine : sceneKeyLines) {
    bool found = false;
    for (const KeywordShape& keyword : sceneKeywordShapes) found = found || keyword.word == keyLine.word;
    if (!found) return false;
  }
  return true;
}
static_assert(everyKeyLineIsAKeyword());

class SceneReading {
 public:
  SceneReading(std::span<const SpecKind* const> kinds, const ReadingOptions& options, std::vector<Finding>& findings)
      : kinds_(kinds), options_(options), findings_(findings) {}

  std::unique_ptr<DescribedNode> readRoot(const std::string& rootFile) {
    SceneFileContent& root = fileOf(rootFile);
    if (!readable(root, rootFile, LineReport(findings_, rootFile, 0))) return nullptr;
    return nodeOf(root, rootFile, 1);
  }

  // The spec of a kind line, read once for each kind it is read as (by the file as one name).
  void readSpec(KindLine& kindLine) {
    kindLine.specRead = true;
    const std::string key = std::string(kindLine.kind->word()) + " " + identityOf(kindLine.specFile);
    auto found = specs_.find(key);
    if (found == specs_.end()) {
      SpecFileReading reading(options_, findings_);
      std::shared_ptr<const KindSpec> spec = kindLine.kind->read(kindLine.specFile, reading);
      kindLine.spec = std::move(spec);
      const bool keeps = kindLine.spec != nullptr &&
                         (options_.observer != nullptr
                              ? options_.observer->specRead(kindLine.kind->tables, *kindLine.spec, findings_)
                              : mayKeepKind(kindLine));
      found = specs_.emplace(key, ReadSpec{kindLine.spec, reading.why(), keeps}).first;
    }
    kindLine.spec = found->second.spec;
    if (kindLine.spec == nullptr) {
      reportOnce(LineReport(findings_, currentFile_, kindLine.line),
                 "cannot read spec file '" + kindLine.specFile + "': " + found->second.why);
    }
  }

  bool keepsKind(const KindLine& kindLine) const {
    if (kindLine.spec == nullptr) return false;
    const std::string key = std::string(kindLine.kind->word()) + " " + identities_.at(kindLine.specFile);
    return specs_.at(key).keeps;
  }

 private:
  struct ReadSpec {
    std::shared_ptr<const KindSpec> spec;
    std::string why;
    bool keeps = false;  // the kind keeps what it needs, as far as is known before building
  };

  // A node of the file at `depth` (the root at 1), then its children.
  std::unique_ptr<DescribedNode> nodeOf(SceneFileContent& file, const std::string& path, int depth) {
    auto node = std::make_unique<DescribedNode>();
    node->file = path;
    node->transform = file.transform;
    node->kindLines = file.kindLines;
    if (options_.observer != nullptr) options_.observer->nodeMade(*node, findings_);
    file.onPath = true;
    for (std::size_t i = 0; i < file.children.size(); ++i) {
      const ChildLine& child = file.children[i];
      const LineReport report(findings_, path, child.line);
      SceneFileContent& childFile = fileOf(child.path);
      if (!followsChild(childFile, child, depth, report)) continue;
      if (!readable(childFile, child.path, report)) continue;
      node->children[i] = nodeOf(childFile, child.path, depth + 1);
    }
    file.onPath = false;
    return node;
  }

  // Whether the child line is followed: not when its file is one being read above it (or this file
  // itself), which would never end, nor beyond the scene's depth or its nodes.
  bool followsChild(const SceneFileContent& childFile, const ChildLine& child, int depth, const LineReport& report) {
    if (childFile.onPath) {
      tell(reportOnce(report, "child '" + child.path + "' includes itself: it is not read"));
      return false;
    }
    if (depth >= maxSceneDepth) {
      tell(reportOnce(report, "child '" + child.path + "' is not read: it would lie deeper than the " +
                                  std::to_string(maxSceneDepth) + " files a scene may nest"));
      return false;
    }
    if (nodes_ >= maxSceneNodes) {
      if (!std::exchange(nodesReported_, true)) {
        report.error("child '" + child.path + "' is not read, nor any child after it: the scene has its " +
                     std::to_string(maxSceneNodes) + " nodes");
        tell(&findings_.back());
      }
      return false;
    }
    nodes_ += 1;
    return true;
  }

  SceneFileContent& fileOf(const std::string& path) { return files_[identityOf(path)]; }

  const std::string& identityOf(const std::string& path) {
    auto found = identities_.find(path);
    if (found == identities_.end()) found = identities_.emplace(path, sceneFileIdentity(path)).first;
    return found->second;
  }

  // Whether the scene file can be read, reading it the first time; reports at the naming line why not.
  bool readable(SceneFileContent& file, const std::string& path, const LineReport& report) {
    if (!file.tried) {
      file.tried = true;
      readFile(file, path);
    }
    if (file.read) return true;
    reportOnce(report, "cannot read scene file '" + path + "': " + file.why);
    return false;
  }

  void readFile(SceneFileContent& file, const std::string& path) {
    const std::string outerFile = std::exchange(currentFile_, path);
    std::vector<ChildLine> children;
    SceneLineCheck lines(kinds_);
    std::size_t kindGivenAt = 0;  // the SPEC line that gives the node its kind; 0: none yet
    file.read = readTextLinesOf(
        path, options_.tellUser,
        [&](std::size_t line, const TokenList& tokens) {
          const LineReport report(findings_, path, line);
          const KeywordShape* keyword = matchKeyword(sceneKeywordShapes, tokens, report);
          if (keyword == nullptr) return;
          lines.checkLine(*keyword, tokens, report);
          const auto index = static_cast<std::size_t>(keyword - sceneKeywordShapes.data());
          if (keyword->word == "child") {
            children.push_back({tokens[1], line});
          } else if (keyword->word == "SPEC") {
            readSpecLine(file, tokens, line, kindGivenAt, report);
          } else {
            sceneKeywords[index].apply(file.transform, tokens);
          }
        },
        file.why);
    currentFile_ = outerFile;
    if (!file.read) return;
    lines.finish(findings_, path);
    if (children.size() > static_cast<std::size_t>(maxChildren)) {
      LineReport report(findings_, path, children[maxChildren].line);
      report.error("more than " + std::to_string(maxChildren) +
                   " child lines: this child and the ones after it are not read");
      tell(&findings_.back());
      children.resize(maxChildren);
    }
    file.children = std::move(children);
  }

  void readSpecLine(SceneFileContent& file, const TokenList& tokens, std::size_t line, std::size_t& kindGivenAt,
                    const LineReport& report) {
    const auto kind = std::find_if(kinds_.begin(), kinds_.end(),
                                   [&](const SpecKind* entry) { return entry->word() == tokens[1]; });
    if (kind == kinds_.end()) {
      report.error("'" + tokens[1] + "' is no kind word (" + kindWordList() + "): the line is ignored");
      return;
    }
    KindLine kindLine{*kind, tokens[2], line};
    // A later SPEC line is read only while no line before it gives the node its kind for certain:
    // a kind dropped for want of a mesh leaves the node open to it.
    if (kindGivenAt == 0) {
      readSpec(kindLine);
      if (keepsKind(kindLine)) kindGivenAt = line;
    } else if (options_.observer != nullptr) {
      findings_.push_back(kindAlreadyGiven(currentFile_, kindLine, kindGivenAt));
    }
    file.kindLines.push_back(std::move(kindLine));
  }

  std::string kindWordList() const {
    std::string list;
    for (const SpecKind* kind : kinds_) list += (list.empty() ? "" : ", ") + std::string(kind->word());
    return list;
  }

  // Reports an error at the line unless the same was reported there before: a file's line stands
  // for every node the file makes. Returns the finding when it was added.
  const Finding* reportOnce(const LineReport& report, const std::string& message) {
    const std::size_t before = findings_.size();
    report.error(message);
    const Finding& added = findings_.back();
    if (reported_.insert(std::to_string(added.line) + " " + added.file + " " + added.message).second) {
      return &findings_.back();
    }
    findings_.erase(findings_.begin() + static_cast<std::ptrdiff_t>(before));
    return nullptr;
  }

  // The player names on its debugger output the lines of scene files it does not follow.
  void tell(const Finding* finding) const {
    if (options_.tellUser && finding != nullptr) os::debugOutput(formatFinding(*finding) + "\n");
  }

  std::span<const SpecKind* const> kinds_;
  const ReadingOptions& options_;
  std::vector<Finding>& findings_;
  std::map<std::string, SceneFileContent> files_;  // by the file as one name
  std::map<std::string, std::string> identities_;  // each path as written, as one name
  std::map<std::string, ReadSpec> specs_;          // by kind word and the file as one name
  std::set<std::string> reported_;
  std::string currentFile_;
  int nodes_ = 1;  // the root
  bool nodesReported_ = false;
};

}  // namespace

SceneDescription readSceneDescription(const std::string& rootFile, std::span<const SpecKind* const> kinds,
                                      const ReadingOptions& options) {
  SceneDescription description;
  description.rootFile = rootFile;
  SceneReading reading(kinds, options, description.findings);
  description.root = reading.readRoot(rootFile);
  return description;
}

void readKindLine(KindLine& kindLine, const ReadingOptions& options, std::vector<Finding>& findings) {
  kindLine.specRead = true;
  SpecFileReading reading(options, findings);
  kindLine.spec = kindLine.kind->read(kindLine.specFile, reading);
}

Finding kindAlreadyGiven(const std::string& file, const KindLine& later, std::size_t givenAt) {
  return {file, later.line, Severity::error,
          "the node has its kind from line " + std::to_string(givenAt) + ": this SPEC line is not read"};
}

bool mayKeepKind(const KindLine& kindLine) {
  return kindLine.spec != nullptr && (!kindLine.kind->tables.needsMesh || !kindLine.spec->files.meshes.empty());
}

SoundColorDescription readSoundColorDescription(const std::string& path, const ReadingOptions& options,
                                                std::vector<Finding>& findings) {
  SoundColorDescription sound;
  sound.file = path;
  sound.musicFile = defaultMusicPath;
  std::vector<KeywordShape> keywords;
  for (const auto& rule : soundColorKeywords()) keywords.push_back({rule.word, rule.tokensNeeded});
  bool trackHasKey = false;
  std::string why;
  std::vector<Finding> lineFindings;
  sound.read = readTextLinesOf(
      path, options.tellUser,
      [&](std::size_t line, const TokenList& tokens) {
        const LineReport report(lineFindings, path, line);
        const KeywordShape* keyword = matchKeyword(keywords, tokens, report);
        if (keyword == nullptr) return;
        if (keyword->word == "mp3") {
          sound.musicFile = tokens[1];
          sound.musicLine = line;
          checkExtraWords(tokens, keyword->tokensNeeded, report);
          checkPathInSceneFolder(sound.musicFile, report);
        } else {
          checkKeyLine(KeyForm::color, tokens, trackHasKey, report);
          addColorKeyLine(sound.keys, tokens);
        }
      },
      why);
  if (!sound.read) {
    sound = SoundColorDescription{path, false, {}, defaultMusicPath, 0};
    LineReport(findings, path, 0).error("cannot read the sound colour file: " + why);
    return sound;
  }
  findings.insert(findings.end(), lineFindings.begin(), lineFindings.end());
  return sound;
}

std::span<const KeywordShape> sceneFileKeywords() { return sceneKeywordShapes; }
std::span<const SceneKeyLine> sceneFileKeyLines() { return sceneKeyLines; }

}  // namespace glowmere
