#include "scene/scene_file_reader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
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

struct SceneFileState {
  SceneNode& node;
  std::vector<std::string> childPaths;
  math::Matrix staticMatrix = math::matrixIdentity();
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
    {"child", 2, [](SceneFileState& s, const TokenList& t) { s.childPaths.push_back(t[1]); }},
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

// `ancestors` holds the files being read above this one: a file that names one of them (or
// itself) as a child would never end, so that child is not read.
bool readSceneFileBelow(const std::string& path, SceneNode* node, std::vector<std::string>& ancestors) {
  if (node == nullptr) return false;
  SceneFileState state{*node, {}, math::matrixIdentity()};
  if (!readKeywordFile<SceneFileState>(path, sceneKeywords, state)) return false;

  node->transform.local = state.staticMatrix;
  math::matrixInverse(node->transform.localInverse, state.staticMatrix);

  if (state.childPaths.size() > maxChildren) {
    os::debugOutput(path + ": only the first 15 child files are read\n");
    state.childPaths.resize(maxChildren);
  }
  ancestors.push_back(sceneFileIdentity(path));
  for (std::size_t i = 0; i < state.childPaths.size(); ++i) {
    const std::string& childPath = state.childPaths[i];
    const std::string childIdentity = sceneFileIdentity(childPath);
    if (std::find(ancestors.begin(), ancestors.end(), childIdentity) != ancestors.end()) {
      os::debugOutput(path + ": child " + childPath + " includes itself and is not read\n");
      continue;
    }
    auto child = std::make_unique<SceneNode>(&node->world, &node->inverseWorld);
    if (readSceneFileBelow(childPath, child.get(), ancestors)) node->children[i] = std::move(child);
  }
  ancestors.pop_back();
  return true;
}

}  // namespace

void setSceneKindReaders(std::span<const KindReaderEntry> readers) { kindReaders = readers; }

std::span<const KeywordShape> sceneFileKeywords() { return sceneKeywordShapes; }
std::span<const SceneKeyLine> sceneFileKeyLines() { return sceneKeyLines; }

std::string sceneFileIdentity(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

bool readSceneFile(const std::string& path, SceneNode* node) {
  std::vector<std::string> ancestors;
  return readSceneFileBelow(path, node, ancestors);
}

}  // namespace glowmere
