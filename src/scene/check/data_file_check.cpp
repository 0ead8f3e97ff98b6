/*
 * Sorts each program data file into three lists by where a scene finds it, then turns those lists
 * into a one-line summary and into one error per missing file; dataFileSources must run first, the
 * other two only read its result.
 */
#include "scene/check/data_file_check.h"

#include <string_view>

#include "formats/program_data.h"

namespace glowmere {

namespace {

// The comma goes only before names after the first; an empty list gives an empty string.
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string kindOf(std::string_view name) { return name.ends_with(".fx") ? "shader file" : "frame texture"; }

}  // namespace

DataFileSources dataFileSources(const std::filesystem::path& dataFolder) {
  DataFileSources sources;
  sources.dataFolder = dataFolder;
  for (const std::string_view file : programDataFiles()) {
    const std::string name(file);
    switch (dataFileSource(name, dataFolder)) {
      case DataFileSource::sceneFolder:
        sources.sceneFolder.push_back(name);
        break;
      case DataFileSource::programData:
        sources.programData.push_back(name);
        break;
      case DataFileSource::missing:
        sources.missing.push_back(name);
        break;
    }
  }
  return sources;
}

std::string dataFileSummary(const DataFileSources& sources) {
  // The smaller group is named, file by file: the files a scene brings itself, or the few it does not.
  const bool nameScene = !sources.sceneFolder.empty() && sources.sceneFolder.size() <= sources.programData.size();
  // With 5 scene-folder files and 2 program files the 2 are named; with no scene-folder files the
  // program files are counted but never listed.
  const bool nameProgram = !sources.programData.empty() && !nameScene && !sources.sceneFolder.empty();
  std::string text = "shader files and frame textures:";
  // Becomes ", " only after a group is written, so empty groups leave no stray comma.
  std::string separator = " ";
  if (!sources.sceneFolder.empty()) {
    text += separator + std::to_string(sources.sceneFolder.size()) + " from the scene folder";
    if (nameScene) text += " (" + listed(sources.sceneFolder) + ")";
    separator = ", ";
  }
  if (!sources.programData.empty()) {
    text += separator + std::to_string(sources.programData.size()) + " from the program's data (" +
            sources.dataFolder.string() + ")";
    if (nameProgram) text += ": " + listed(sources.programData);
    separator = ", ";
  }
  if (!sources.missing.empty()) text += separator + std::to_string(sources.missing.size()) + " missing";
  return text;
}

void reportMissingDataFiles(const DataFileSources& sources, std::vector<Finding>& findings) {
  // An empty data folder changes the wording of every error.
  const std::string where = sources.dataFolder.empty() ? std::string("the program has no data folder")
                                                       : "the program's data (" + sources.dataFolder.string() +
                                                             ") has no copy of it either";
  for (const std::string& name : sources.missing) {
    findings.push_back({name, 0, Severity::error, "the " + kindOf(name) + " is not in the scene folder, and " + where});
  }
}

}  // namespace glowmere
