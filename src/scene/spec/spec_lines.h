#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "formats/text_tokens.h"

namespace glowmere {

struct RenderTarget;
struct GpuMesh;

// π rounded to single precision: angles in spec files are written in units of π radians.
inline constexpr double specFilePi = 3.1415927410125732;

// Key lines of the spec files, each added to its track when the line is a valid key.
void addScalarKeyLine(ScalarTrack& track, const TokenList& tokens, double factor);
void addColorKeyLine(ColorTrack& track, const TokenList& tokens);
void addActivityKeyLine(ActivityTrack& track, const TokenList& tokens);

// Sizes and distances of spec files: the value, or the fallback when it is negative.
int32_t parseIntOr(const std::string& token, int32_t fallback);
float parseFloatOr(const std::string& token, float fallback);

// The texture and mesh lines of a spec file. A texture line replaces the texture before it (also
// with one that cannot be loaded), and a mesh line the mesh before it unless its file gives no
// mesh: so only the lines that count are read, after the whole file, the last line of each texture
// field and, of the mesh lines, the last whose file gives a mesh. Two thousand lines naming a huge
// image cost one image.
class SpecAssetLines {
 public:
  enum Texture { tex, atttex, normtex };

  void texture(Texture field, const std::string& path, std::size_t line) { textures_[field] = {path, line}; }
  void mesh(const std::string& path, std::size_t line) { meshes_.push_back({path, line}); }

  // Makes what the lines that count name into the fields of the spec file's kind object: first the
  // mesh, then the textures in the order above. Fields without a line keep what they hold.
  void load(const std::string& specPath, GpuMesh*& mesh, RenderTarget*& tex, RenderTarget*& atttex,
            RenderTarget*& normtex) const;

 private:
  struct Line {
    std::string path;
    std::size_t line = 0;  // 0: no line
  };
  Line textures_[3];
  std::vector<Line> meshes_;
};

}  // namespace glowmere
