#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "anim/value_track.h"
#include "description/finding.h"
#include "description/kind_specs.h"
#include "description/spec_kind.h"
#include "platform/math/matrix.h"

namespace glowmere {

inline constexpr int maxChildren = 15;

// How far a scene's files may take it: how deep its nodes may nest (the root at depth 1) and how
// many nodes it may have in all (the root and every child line followed, whether or not its file
// opens). Both lie far beyond what a scene is made of, and keep files that name the next one down
// for ever, or name the same files many times over, from taking all the time, memory and stack
// there is. A child line beyond them is not read.
inline constexpr int maxSceneDepth = 1000;
inline constexpr int maxSceneNodes = 10000;

// A node's transform as its scene file gives it: the static matrix of its "mx", "my" and "mz"
// lines, and the keys of its transform tracks, either scale, rotations about X, Y, Z and a
// translation, or (after a "CameraMatrix" line) a camera placed by eye, at and up points.
struct TransformTracks {
  math::Matrix local = math::matrixIdentity();
  Vec3Track translation;
  ScalarTrack rotationX;  // radians
  ScalarTrack rotationY;
  ScalarTrack rotationZ;
  ScalarTrack scale{1.0f};
  bool lookAtMode = false;
  Vec3Track eye;
  Vec3Track at;
  Vec3Track up;
};

// A "SPEC" line with a kind word: the kind, its spec file and what the file says. The spec of a
// line after one that gives the node its kind for certain is not read (null, `specRead` false);
// one whose file cannot be read is null too.
struct KindLine {
  const SpecKind* kind = nullptr;
  std::string specFile;
  std::size_t line = 0;
  bool specRead = false;
  std::shared_ptr<const KindSpec> spec = nullptr;
};

// One node of the scene: the scene file it is read from, its transform and the SPEC lines that may
// give it its kind, in file order: the first whose kind can be built gives it, the later ones are
// not read. A child entry is empty where the child line's file is not read.
struct DescribedNode {
  std::string file;
  TransformTracks transform;
  std::vector<KindLine> kindLines;
  std::array<std::unique_ptr<DescribedNode>, maxChildren> children;
};

// What general/soundcolor.txt says: the keys of the sound colour track and the music file, with
// the line naming it (0: none; the music is then "music/music.mp3").
struct SoundColorDescription {
  std::string file;
  bool read = false;
  ColorTrack keys;
  std::string musicFile;
  std::size_t musicLine = 0;
};

// A scene as its text files describe it: the node tree from scene/root.txt down, with each node's
// kind lines, spec data and tracks, and every problem reading met, at its file and line. Reading it
// touches no device, no World and nothing shared.
struct SceneDescription {
  std::string rootFile;
  // Null when the root file cannot be read: the scene is then an empty root.
  std::unique_ptr<DescribedNode> root;
  SoundColorDescription soundColor;
  std::vector<Finding> findings;
};

}  // namespace glowmere
