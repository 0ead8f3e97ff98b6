#include "scene/asset_list.h"

#include <algorithm>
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

  void listSceneFile(const std::string& path) {
    // Each scene file once: a child named again (or a loop of child lines) adds nothing new.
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
    for (const std::string& child : children) listSceneFile(child);
  }

 private:
  void listSpecFile(const std::string& path) {
    std::string why;
    readTextLines(
        path,
        [&](std::size_t, const TokenList& tokens) {
          if (tokens.size() < 2) return;
          const std::optional<AssetFile::Kind> kind = assetKindOf(tokens[0]);
          if (!kind) return;
          const auto same = [&](const AssetFile& file) { return file.kind == *kind && file.path == tokens[1]; };
          if (std::none_of(files.begin(), files.end(), same)) files.push_back({*kind, tokens[1]});
        },
        why);
  }

  std::set<std::string> sceneFiles;
};

}  // namespace

std::vector<AssetFile> listSceneAssets(const std::string& rootFile) {
  AssetLister lister;
  lister.listSceneFile(rootFile);
  return std::move(lister.files);
}

}  // namespace glowmere
