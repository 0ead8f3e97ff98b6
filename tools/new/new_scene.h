#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scene_file.h"

namespace glowmere::newscene {

// Every file of a new scene: texts, meshes and music.
std::vector<SceneFile> newSceneFiles();

// Why a new scene cannot be written into `folder`: it exists and is no folder, or is a folder that
// is not empty. Empty when the folder is missing (it is made) or empty.
std::string whyFolderIsRefused(const std::filesystem::path& folder);

// Makes `folder` (and its parents) and writes `files` into it. Empty when all went well, else
// what could not be written and why.
std::string writeSceneFiles(const std::filesystem::path& folder, const std::vector<SceneFile>& files);

}  // namespace glowmere::newscene
