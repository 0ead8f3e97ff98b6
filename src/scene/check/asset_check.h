#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "description/finding.h"
#include "scene/scene_memory.h"

namespace glowmere {

// The files a scene names besides its text files, and what the scene asks of the device's memory,
// checked as the player loads them. Each image and mesh file is checked once whatever way its path
// is written (sceneFileIdentity), and reported at every line that names it when the player cannot
// use it. The memory budget (scene_memory.h) is taken, in the player's order, by the files of the
// lines that count (loadImage, loadMesh) and by the views (viewFits, viewMade); what does not fit
// is reported once, at the line that asks for it first.
class AssetChecks {
 public:
  // Within the budget of a scene, or another (for tests).
  explicit AssetChecks(uint64_t budget = sceneMemoryBudget) : budget_(budget) {}

  // An image read as a texture: a file stb_image decodes (PNG, JPEG, BMP, TGA) within the size
  // limits. Reports at the naming line why the player cannot use it, and returns whether it can.
  bool image(const std::string& path, const LineReport& report);
  // A mesh file: one whose first mesh imports with triangles and at most 65536 vertices. Warns of a
  // mesh without normals or texture coordinates.
  bool mesh(const std::string& path, const LineReport& report);

  // The file of a line that counts, loaded: whether the player has it (it can be used and fits in
  // the budget, which it then takes; a file loaded before is not taken again).
  bool loadImage(const std::string& path, const LineReport& report);
  bool loadMesh(const std::string& path, const LineReport& report);

  // Whether the view fits in what is left of the budget; reports at the line why not. A view
  // the player makes is counted with viewMade.
  bool viewFits(const ViewRequest& view, const LineReport& report) const;
  void viewMade(const ViewRequest& view) { budget_.take(view.bytes()); }

 private:
  struct Verdict {
    bool usable = false;
    std::string notOpened;  // why the player does not open it; empty when it does
    std::string size;    // what it is made into ("its 64 x 64 pixels")
    uint64_t bytes = 0;  // what that takes
    bool loaded = false;  // loaded once: whether it fitted is settled
    bool fitted = false;
  };
  bool load(Verdict& verdict, const std::string& path, const LineReport& report);

  std::map<std::string, Verdict> images_;  // by the file as one name
  std::map<std::string, Verdict> meshes_;
  SceneMemoryBudget budget_;
};

// The music: a file that exists and that the sound engine can open as music. Without it the scene
// plays in silence, which tests and silent scenes do on purpose: a warning.
bool checkMusicFile(const std::string& path, const LineReport& report);

}  // namespace glowmere
