#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "description/finding.h"

namespace glowmere {

// Where a scene takes the program's data files from (the shader files and frame textures,
// formats/program_data.h): each file by the name a scene folder would hold it under, in the order
// of programDataFiles().
struct DataFileSources {
  std::filesystem::path dataFolder;  // the program's data folder; empty when there is none
  std::vector<std::string> sceneFolder;
  std::vector<std::string> programData;
  std::vector<std::string> missing;
};

// Looks in the working directory (the scene folder), then in `dataFolder`.
DataFileSources dataFileSources(const std::filesystem::path& dataFolder);

// One line for the user, without a line break, saying which files come from the scene folder and
// which from the program's data, naming the files of the smaller group and the data folder.
std::string dataFileSummary(const DataFileSources& sources);

// An error for each file that neither the scene folder nor the program's data holds.
void reportMissingDataFiles(const DataFileSources& sources, std::vector<Finding>& findings);

}  // namespace glowmere
