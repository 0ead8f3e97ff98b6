#include "node_listing.h"

#include "formats/text_reader.h"

namespace glowmere::inspect {

namespace {

// The paths of the file's "child" lines in their order.
std::vector<std::string> childFilesOf(const std::string& file) {
  std::vector<std::string> paths;
  readTextFile(file, [&](const TokenList& tokens) {
    if (tokens[0] == "child" && tokens.size() >= 2) paths.push_back(tokens[1]);
  });
  return paths;
}

bool hasChildren(const SceneNode& node) {
  for (const auto& child : node.children) {
    if (child) return true;
  }
  return false;
}

void listBelow(const SceneNode& node, std::vector<ListedNode>& listing) {
  const int index = static_cast<int>(listing.size()) - 1;
  // A node's file is read again only when it has children, so a file that could not be opened (a
  // missing root file) is not reported a second time.
  if (!hasChildren(node)) return;
  const std::vector<std::string> childFiles = childFilesOf(listing[static_cast<std::size_t>(index)].file);
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const SceneNode* child = node.children[i].get();
    if (child == nullptr) continue;
    const std::string file = i < childFiles.size() ? childFiles[i] : std::string();
    listing.push_back({child, file, index, static_cast<int>(i)});
    listBelow(*child, listing);
  }
}

}  // namespace

std::vector<ListedNode> listNodes(const SceneNode& root, const std::string& rootFile) {
  std::vector<ListedNode> listing{{&root, rootFile, -1, -1}};
  listBelow(root, listing);
  return listing;
}

}  // namespace glowmere::inspect
