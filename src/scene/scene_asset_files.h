#pragma once

#include <vector>

#include "description/scene_description.h"
#include "gpu/asset_prefetch.h"

namespace glowmere {

// The mesh and image files a described scene's specs name, each once whatever way its path is
// written, in the order the World is built from them: nodes from the root down, the read spec of
// each kind line, and in it the lines that count (the last mesh line, then the last line of each
// texture field). For reading the files ahead of building (AssetPrefetch); a file listed that the
// build does not load only costs its reading ahead.
std::vector<AssetFile> sceneAssetFiles(const SceneDescription& description);

}  // namespace glowmere
