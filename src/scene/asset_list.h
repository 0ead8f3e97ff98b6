#pragma once

#include <string>
#include <vector>

#include "gpu/asset_prefetch.h"

namespace glowmere {

// The mesh and image files a scene's spec files name, each once whatever way its path is written,
// in the order the scene reader comes to them: scene files from the root down through their child
// lines (within the scene's depth and nodes), the spec file of each SPEC line with a kind word, and
// in it the lines that count (the last mesh line, then the last line of each texture field).
// Files that cannot be read are passed over without a word; a file listed that the player does
// not load only costs its reading ahead. For reading the files ahead of the scene (AssetPrefetch).
std::vector<AssetFile> listSceneAssets(const std::string& rootFile);

}  // namespace glowmere
