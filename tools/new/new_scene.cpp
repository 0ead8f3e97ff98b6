/*
 * Gathers every file of a new scene and writes them out. newSceneFiles concatenates the texts, the
 * meshes and the music file. whyFolderIsRefused checks the target folder, and only then should
 * writeSceneFiles run, since each std::ofstream truncates an existing file.
 */
#include "new_scene.h"

#include <fstream>

#include "scene_meshes.h"
#include "scene_music.h"
#include "scene_texts.h"

namespace glowmere::newscene {

namespace fs = std::filesystem;

std::vector<SceneFile> newSceneFiles() {
  std::vector<SceneFile> files = sceneTexts();
  for (SceneFile& mesh : sceneMeshes()) files.push_back(std::move(mesh));
  files.push_back(musicFile(musicSamples()));
  return files;
}

std::string whyFolderIsRefused(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // The error_code overload doesn't throw. A missing path gives a not-found status, which exists()
  // reports as false, so a missing folder is accepted.
  if (!fs::exists(status)) return {};
  if (!fs::is_directory(status)) return folder.string() + " exists and is no folder";
  // When the folder can't be read, is_empty sets error and the message says so, instead of calling
  // the folder not empty.
  if (!fs::is_empty(folder, error)) {
    return error ? "cannot look into " + folder.string() + ": " + error.message()
                 : folder.string() + " is not empty: a new scene goes into a new or empty folder";
  }
  return {};
}

std::string writeSceneFiles(const fs::path& folder, const std::vector<SceneFile>& files) {
  std::error_code error;
  for (const SceneFile& file : files) {
    const fs::path path = folder / file.path;
    // This runs for every file and does nothing for folders that already exist; on success it
    // clears error.
    fs::create_directories(path.parent_path(), error);
    if (error) return "cannot make " + path.parent_path().string() + ": " + error.message();
    std::ofstream out(path, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // The stream's failure state sticks, so a failed open or write also makes flush fail here.
    if (!out.flush()) return "cannot write " + path.string();
  }
  return {};
}

}  // namespace glowmere::newscene
