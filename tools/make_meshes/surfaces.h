#pragma once

#include <functional>
#include <vector>

#include "mesh.h"

namespace glowmere::tools {

// Texture coordinates of a point on a flat face with outward normal `normal`, `scale` units per
// texture repeat: the image stands upright (its top towards `up`) and reads left to right for a
// viewer in front of the face. The program's world is left-handed, so that viewer's right is
// normal x up.
Vec2 planarUv(Vec3 point, Vec3 normal, Vec3 up, double scale);

// The up direction planarUv uses for a face: +y, or +z for faces that look up or down.
Vec3 faceUp(Vec3 normal);

// A flat face with corners a, b, c, d in order around its edge, facing `normal`.
void addFlatQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, double uvScale);

// A closed axis-aligned box, each face textured with planarUv.
void addBox(Mesh& mesh, Vec3 minimum, Vec3 maximum, double uvScale);

// One smooth piece of a surface of revolution about the y axis. `curve` maps t in 0..1 to a
// profile point (x = radius, y = height); the profile runs up the outside of the shape (outwards
// along bottoms, inwards along tops), which makes the normals point out. `radiusScale`, when set,
// scales the radius at each angle and t (flutes, for one).
struct ProfilePiece {
  std::function<Vec2(double t)> curve;
  int steps = 1;
  std::function<double(double angle, double t)> radiusScale;
};

// A surface of revolution: the pieces in order, each smooth, with hard edges between them.
// `segments` steps around; u runs `uRepeats` times around (it grows with the angle, so the image
// reads left to right from outside), v runs down the profile by its length, `vScale` units per
// texture repeat.
void addLathe(Mesh& mesh, const std::vector<ProfilePiece>& pieces, int segments, double uRepeats, double vScale);

// Profile helpers: a straight line from a to b, and a circular arc about `centre` from angle a0
// to a1 (radians, measured from +radius towards +y).
std::function<Vec2(double)> line(Vec2 a, Vec2 b);
std::function<Vec2(double)> arc(Vec2 centre, double radius, double a0, double a1);

}  // namespace glowmere::tools
