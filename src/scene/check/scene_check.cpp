#include "scene/check/scene_check.h"

#include <map>
#include <set>

#include "anim/start_sound.h"
#include "description/scene_reader.h"
#include "formats/program_data.h"
#include "scene/check/asset_check.h"
#include "scene/check/data_file_check.h"
#include "scene/node_kind_table.h"
#include "world/scene_node.h"

namespace glowmere {

namespace {

// Reading a scene with an eye on its files: each image and mesh file is checked at the lines that
// name it, the files of the lines that count are loaded into the scene's budget as the player loads
// them, and each node whose kind makes a view takes one of the 15 view ids and the memory of its
// targets.
class AssetObserver : public ReadingObserver {
 public:
  void imageLine(const std::string& path, const LineReport& report) override { assets_.image(path, report); }
  void meshLine(const std::string& path, const LineReport& report) override { assets_.mesh(path, report); }

  bool specRead(const SpecFileTables& tables, const KindSpec& spec, std::vector<Finding>& findings) override {
    // The player loads the mesh of the last mesh line whose file gives one, then the last line of
    // each texture field.
    bool hasMesh = false;
    for (auto line = spec.files.meshes.rbegin(); line != spec.files.meshes.rend() && !hasMesh; ++line) {
      hasMesh = assets_.loadMesh(line->path, LineReport(findings, spec.file, line->line));
    }
    for (const NamedFile& texture : spec.files.textures) {
      if (texture.line != 0) assets_.loadImage(texture.path, LineReport(findings, spec.file, texture.line));
    }
    const bool keeps = !tables.needsMesh || hasMesh;
    keeps_[&spec] = keeps;
    return keeps;
  }

  void nodeMade(const DescribedNode& node, std::vector<Finding>& findings) override {
    for (const KindLine& kindLine : node.kindLines) {
      if (kindLine.spec == nullptr || !keeps_[kindLine.spec.get()]) continue;
      checkView(node.file, kindLine, findings);
      return;
    }
  }

 private:
  void checkView(const std::string& file, const KindLine& kindLine, std::vector<Finding>& findings) {
    const SpecFileTables& tables = kindLine.kind->tables;
    if (!tables.makesView()) return;
    const ViewSizes& sizes = kindLine.spec->viewSizes;
    const ViewRequest view = viewRequestOf(tables.view, tables.kindWord, sizes.width, sizes.height, sizes.faceSize,
                                           startRenderWidth, startRenderHeight);
    const LineReport report(findings, file, kindLine.line);
    const std::size_t before = findings.size();
    if (!assets_.viewFits(view, report)) {
      deduplicate(findings, before);
      return;
    }
    if (views_ + 1 > static_cast<std::size_t>(maxViews)) {
      report.error("this " + std::string(tables.kindWord) + " node's view is view " + std::to_string(views_ + 1) +
                   ", beyond the " + std::to_string(maxViews) +
                   " there is room for (the main view included): the node is dropped");
      deduplicate(findings, before);
      return;
    }
    views_ += 1;
    assets_.viewMade(view);
  }

  // Drops the finding added at `index` if it was reported before: a file's line stands for every
  // node the file makes.
  void deduplicate(std::vector<Finding>& findings, std::size_t index) {
    if (index >= findings.size()) return;
    const Finding& added = findings[index];
    if (!reported_.insert(std::to_string(added.line) + " " + added.file + " " + added.message).second) {
      findings.erase(findings.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  AssetChecks assets_;
  std::map<const KindSpec*, bool> keeps_;
  std::set<std::string> reported_;
  std::size_t views_ = 1;  // the main view
};

}  // namespace

std::vector<Finding> checkScene(const std::string& rootFile, const std::string& soundColorFile) {
  AssetObserver observer;
  std::vector<Finding> findings =
      readSceneDescription(rootFile, nodeKindSpecs(), {false, &observer}).findings;
  const SoundColorDescription sound = readSoundColorDescription(soundColorFile, {}, findings);
  if (sound.read) checkMusicFile(sound.musicFile, LineReport(findings, soundColorFile, sound.musicLine));
  return findings;
}

std::vector<Finding> checkScene() {
  std::vector<Finding> findings = checkScene("scene/root.txt", soundColorFilePath);
  reportMissingDataFiles(dataFileSources(programDataFolder()), findings);
  return findings;
}

}  // namespace glowmere
