#include "scene/scene_file_reader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "anim/value_track.h"
#include "formats/text_reader.h"
#include "platform/os/debug_output.h"
#include "world/scene_node.h"

namespace glowmere {

namespace {

std::span<const KindReaderEntry> kindReaders;

// π rounded to single precision; rotation keys are written in units of π.
constexpr double singlePrecisionPi = 3.1415927410125732;

struct ChildLine {
  std::string path;
  std::size_t line;
};

struct SceneFileState {
  SceneNode& node;
  std::vector<ChildLine> children;
  math::Matrix staticMatrix = math::matrixIdentity();
  std::size_t line = 0;  // the line being applied
};

// What reading one scene has come to: the nodes counted so far, the files being read above the
// current one, and whether a limit has been reported yet.
struct SceneReading {
  int nodes = 1;  // the root
  std::vector<std::string> ancestors;
  bool depthReported = false;
  bool nodesReported = false;
  std::set<std::pair<std::string, std::size_t>> cyclesReported;  // child lines, told once each
  // Each path as the file it names, worked out once: a scene names the same few files many times.
  std::map<std::string, std::string, std::less<>> identities;

  const std::string& identityOf(const std::string& path) {
    auto found = identities.find(path);
    if (found == identities.end()) found = identities.emplace(path, sceneFileIdentity(path)).first;
    return found->second;
  }
};

void addVec3Key(Vec3Track& track, const TokenList& tokens) {
  TrackKey key;
  math::Vec3 value;
  if (parseVec3Key(tokens, key, value)) addKey(track, key, value);
}

void addScalarKey(ScalarTrack& track, const TokenList& tokens, double factor = 1.0) {
  TrackKey key;
  float value = 0.0f;
  if (!parseScalarKey(tokens, key, value)) return;
  addKey(track, key, static_cast<float>(static_cast<double>(value) * factor));
}

void setStaticColumn(math::Matrix& m, int column, const TokenList& tokens) {
  for (int row = 0; row < 4; ++row) m.m[row][column] = parseFloat(tokens[static_cast<std::size_t>(row) + 1]);
}

// With several SPEC lines the first usable one gives the node its kind and the later ones are not
// read at all: a spec reader registers views, loads meshes and textures as it reads, and a kind
// replaced afterwards would leave its view drawing in every frame.
void applySpec(SceneFileState& state, const TokenList& tokens) {
  if (state.node.kindData != nullptr) {
    os::debugOutput("SPEC " + tokens[1] + " " + tokens[2] + " is not read: the node already has a kind\n");
    return;
  }
  for (const KindReaderEntry& entry : kindReaders) {
    if (tokens[1] != entry.word) continue;
    const NodeKind kind = entry.read(tokens[2]);
    if (kind.data != nullptr) state.node.attachKind(kind);
    return;
  }
}

constexpr KeywordRule<SceneFileState> sceneKeywords[] = {
    {"child", 2, [](SceneFileState& s, const TokenList& t) { s.children.push_back({t[1], s.line}); }},
    {"SPEC", 3, applySpec},
    {"mx", 5, [](SceneFileState& s, const TokenList& t) { setStaticColumn(s.staticMatrix, 0, t); }},
    {"my", 5, [](SceneFileState& s, const TokenList& t) { setStaticColumn(s.staticMatrix, 1, t); }},
    {"mz", 5, [](SceneFileState& s, const TokenList& t) { setStaticColumn(s.staticMatrix, 2, t); }},
    {"t", 3, [](SceneFileState& s, const TokenList& t) { addVec3Key(s.node.transform.translation, t); }},
    {"rx", 3, [](SceneFileState& s, const TokenList& t) { addScalarKey(s.node.transform.rotationX, t, singlePrecisionPi); }},
    {"ry", 3, [](SceneFileState& s, const TokenList& t) { addScalarKey(s.node.transform.rotationY, t, singlePrecisionPi); }},
    {"rz", 3, [](SceneFileState& s, const TokenList& t) { addScalarKey(s.node.transform.rotationZ, t, singlePrecisionPi); }},
    {"scale", 3, [](SceneFileState& s, const TokenList& t) { addScalarKey(s.node.transform.scale, t); }},
    {"pos", 3, [](SceneFileState& s, const TokenList& t) { addVec3Key(s.node.transform.eye, t); }},
    {"at", 3, [](SceneFileState& s, const TokenList& t) { addVec3Key(s.node.transform.at, t); }},
    {"up", 3, [](SceneFileState& s, const TokenList& t) { addVec3Key(s.node.transform.up, t); }},
    {"CameraMatrix", 1, [](SceneFileState& s, const TokenList&) { s.node.transform.lookAtMode = true; }},
};

constexpr auto sceneKeywordShapes = keywordShapes(sceneKeywords);

// The tracks the key keywords above feed.
constexpr SceneKeyLine sceneKeyLines[] = {
    {"t", KeyForm::vec3},     {"rx", KeyForm::scalar}, {"ry", KeyForm::scalar}, {"rz", KeyForm::scalar},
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

std::string childLineText(const std::string& path, const ChildLine& child) {
  return path + ":" + std::to_string(child.line) + ": child " + child.path;
}

// Whether the child line is followed: not when its file is one being read above it (or this file
// itself), which would never end, nor beyond the scene's depth or its nodes.
bool followsChild(const std::string& path, const ChildLine& child, int depth, SceneReading& reading) {
  const std::string& identity = reading.identityOf(child.path);
  if (std::find(reading.ancestors.begin(), reading.ancestors.end(), identity) != reading.ancestors.end()) {
    if (reading.cyclesReported.emplace(path, child.line).second) {
      os::debugOutput(childLineText(path, child) + " includes itself and is not read\n");
    }
    return false;
  }
  if (depth >= maxSceneDepth) {
    if (!std::exchange(reading.depthReported, true)) {
      os::debugOutput(childLineText(path, child) + " is not read: it would lie deeper than the " +
                      std::to_string(maxSceneDepth) + " files a scene may nest\n");
    }
    return false;
  }
  if (reading.nodes >= maxSceneNodes) {
    if (!std::exchange(reading.nodesReported, true)) {
      os::debugOutput(childLineText(path, child) + " is not read, nor any child after it: the scene has its " +
                      std::to_string(maxSceneNodes) + " nodes\n");
    }
    return false;
  }
  reading.nodes += 1;
  return true;
}

// Reads the file of a node at `depth` (the root at 1), then its children's files.
bool readSceneFileBelow(const std::string& path, SceneNode* node, int depth, SceneReading& reading) {
  if (node == nullptr) return false;
  SceneFileState state{*node, {}, math::matrixIdentity()};
  if (!readKeywordFile<SceneFileState>(path, sceneKeywords, state)) return false;

  node->transform.local = state.staticMatrix;
  math::matrixInverse(node->transform.localInverse, state.staticMatrix);

  if (state.children.size() > maxChildren) {
    os::debugOutput(path + ": only the first 15 child files are read\n");
    state.children.resize(maxChildren);
  }
  reading.ancestors.push_back(reading.identityOf(path));
  for (std::size_t i = 0; i < state.children.size(); ++i) {
    const ChildLine& child = state.children[i];
    if (!followsChild(path, child, depth, reading)) continue;
    auto childNode = std::make_unique<SceneNode>(&node->world, &node->inverseWorld);
    if (readSceneFileBelow(child.path, childNode.get(), depth + 1, reading)) node->children[i] = std::move(childNode);
  }
  reading.ancestors.pop_back();
  return true;
}

}  // namespace

void setSceneKindReaders(std::span<const KindReaderEntry> readers) { kindReaders = readers; }

std::span<const KeywordShape> sceneFileKeywords() { return sceneKeywordShapes; }
std::span<const SceneKeyLine> sceneFileKeyLines() { return sceneKeyLines; }

std::string sceneFileIdentity(const std::string& path) {
  // Made absolute first, so that a path whose folders do not exist either comes out the same
  // however it is written ("a/b" and "./a//b").
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal().string() : canonical.string();
}

bool readSceneFile(const std::string& path, SceneNode* node) {
  SceneReading reading;
  return readSceneFileBelow(path, node, 1, reading);
}

}  // namespace glowmere
