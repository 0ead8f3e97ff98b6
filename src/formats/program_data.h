#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace glowmere {

// The files every scene uses that come with the program: the seventeen shader files and the frame
// textures (flare sprites, blur kernel, water maps, ambient-occlusion noise), named as a scene
// folder would hold them. A scene folder needs none of them; a copy it holds is used instead of
// the program's, so that a scene may ship shaders of its own.
std::span<const std::string_view> programDataFiles();

// The program's data folder: "share/glowmere" in the folder above the running program's own
// (<prefix>/bin/glowmere -> <prefix>/share/glowmere, so that a moved installation still finds it)
// or, failing that, in the nearest folder further up that has one (the build tree keeps its copy
// at its top, above the programs in their own folders). Empty when there is none. Looked up once.
const std::filesystem::path& programDataFolder();

// The same lookup from a given program folder.
std::filesystem::path dataFolderAbove(const std::filesystem::path& programFolder);

// Where the file a scene reads at `path` (relative to the scene folder, the working directory) is
// taken from.
enum class DataFileSource { sceneFolder, programData, missing };

DataFileSource dataFileSource(const std::string& path, const std::filesystem::path& dataFolder);

// The path to read for `path`: the scene folder's own file when it exists, else the copy in
// `dataFolder` when that exists, else `path` itself, so that the reader's message names the file
// the scene lacks.
std::string dataFilePath(const std::string& path, const std::filesystem::path& dataFolder);

// The same with the program's data folder.
std::string dataFilePath(const std::string& path);

}  // namespace glowmere
