/*
 * Lists the mesh and image files a described scene will load, so they can be read ahead. It walks
 * the nodes depth first, each node's kind lines before its children. It skips a spec already
 * visited, by pointer, and a file already listed as the same kind. A path named both as an image
 * and as a mesh is therefore listed twice.
 */
#include "scene/scene_asset_files.h"

#include <set>
#include <utility>

#include "formats/scene_folder.h"

namespace glowmere {

namespace {

struct Listing {
  std::vector<AssetFile> files;
  std::set<std::pair<AssetFile::Kind, std::string>> listed;  // by the file as one name
  std::set<const KindSpec*> specs;

  void add(AssetFile::Kind kind, const std::string& path) {
    // The set's insert reports whether the file is new, so the first spelling of a path is the one
    // listed.
    if (listed.insert({kind, sceneFileIdentity(path)}).second) files.push_back({kind, path});
  }

  void addNode(const DescribedNode& node) {
    for (const KindLine& line : node.kindLines) {
      if (line.spec == nullptr || !specs.insert(line.spec.get()).second) continue;
      const SpecFiles& named = line.spec->files;
      // Only the last mesh line is listed; an earlier line the build falls back to is then read
      // without being read ahead.
      if (!named.meshes.empty()) add(AssetFile::Kind::mesh, named.meshes.back().path);
      for (const NamedFile& texture : named.textures) {
        if (texture.line != 0) add(AssetFile::Kind::image, texture.path);
      }
    }
    for (const auto& child : node.children) {
      if (child != nullptr) addNode(*child);
    }
  }
};

}  // namespace

std::vector<AssetFile> sceneAssetFiles(const SceneDescription& description) {
  Listing listing;
  if (description.root != nullptr) listing.addNode(*description.root);
  return std::move(listing.files);
}

}  // namespace glowmere
