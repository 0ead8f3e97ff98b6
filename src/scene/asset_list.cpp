#include "scene/asset_list.h"

#include <map>
#include <optional>
#include <set>

#include "formats/text_reader.h"
#include "scene/check/spec_check.h"
#include "scene/node_kinds.h"
#include "scene/scene_file_reader.h"
#include "world/scene_node.h"

namespace glowmere {

namespace {

std::optional<AssetFile::Kind> assetKindOf(const std::string& word) {
  for (const SpecLineArgument& argument : specLineArguments()) {
    if (argument.word != word) continue;
    if (argument.argument == SpecArgument::mesh) return AssetFile::Kind::mesh;
    if (argument.argument == SpecArgument::image) return AssetFile::Kind::image;
  }
  return std::nullopt;
}

class AssetLister {
 public:
  std::vector<AssetFile> files;

  // The scene file of a node at `depth` (the root at 1), then its children, within the scene's
  // limits: the player reads no deeper and no more.
  void listSceneFile(const std::string& path, int depth) {
    // Each scene file once: a child named again (or a loop of child lines) adds nothing new.
    if (sceneFiles.size() >= static_cast<std::size_t>(maxSceneNodes)) return;
    if (!sceneFiles.insert(sceneFileIdentity(path)).second) return;
    std::vector<std::string> children;
    std::string why;
    readTextLines(
        path,
        [&](std::size_t, const TokenList& tokens) {
          if (tokens[0] == "child" && tokens.size() >= 2 && children.size() < static_cast<size_t>(maxChildren)) {
            children.push_back(tokens[1]);
          } else if (tokens[0] == "SPEC" && tokens.size() >= 3 && isNodeKindWord(tokens[1])) {
            listSpecFile(tokens[2]);
          }
        },
        why);
    if (depth >= maxSceneDepth) return;
    for (const std::string& child : children) listSceneFile(child, depth + 1);
  }

 private:
  // The files of the lines that count, as the spec reader loads them: the last mesh line, then the
  // last line of each texture field.
  void listSpecFile(const std::string& path) {
    if (!specFiles.insert(sceneFileIdentity(path)).second) return;
    std::optional<std::string> mesh;
    std::map<std::string, std::string> textures;  // by keyword
    std::string why;
    readTextLines(
        path,
        [&](std::size_t, const TokenList& tokens) {
          if (tokens.size() < 2) return;
          const std::optional<AssetFile::Kind> kind = assetKindOf(tokens[0]);
          if (kind == AssetFile::Kind::mesh) mesh = tokens[1];
          if (kind == AssetFile::Kind::image) textures[tokens[0]] = tokens[1];
        },
        why);
    if (mesh) add(AssetFile::Kind::mesh, *mesh);
    for (const SpecLineArgument& argument : specLineArguments()) {
      const auto texture = textures.find(std::string(argument.word));
      if (texture != textures.end()) add(AssetFile::Kind::image, texture->second);
    }
  }

  // Each file once, whatever way its path is written.
  void add(AssetFile::Kind kind, const std::string& path) {
    if (listed.insert({kind, sceneFileIdentity(path)}).second) files.push_back({kind, path});
  }

  std::set<std::string> sceneFiles;
  std::set<std::string> specFiles;
  std::set<std::pair<AssetFile::Kind, std::string>> listed;
};

}  // namespace

std::vector<AssetFile> listSceneAssets(const std::string& rootFile) {
  AssetLister lister;
  lister.listSceneFile(rootFile, 1);
  return std::move(lister.files);
}

}  // namespace glowmere
