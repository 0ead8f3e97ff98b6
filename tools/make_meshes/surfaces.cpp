/*
 * Builds mesh geometry: flat faces with planar texture coordinates, boxes of six such faces, and
 * surfaces of revolution sampled from profile curves. addFlatQuad chooses an up with faceUp and
 * maps each corner through planarUv; addLathe fills one grid per profile piece, carrying the
 * profile length across pieces so that v does not jump.
 */
#include "surfaces.h"

#include <cmath>

namespace glowmere::tools {

// Near-vertical normals (|y| above 0.9) would make normal x (0, 1, 0) nearly zero, so they take +z
// as up.
Vec3 faceUp(Vec3 normal) { return std::fabs(normal.y) > 0.9 ? Vec3{0, 0, 1} : Vec3{0, 1, 0}; }

Vec2 planarUv(Vec3 point, Vec3 normal, Vec3 up, double scale) {
  // Example: normal (0, 0, -1) and up (0, 1, 0) give right (1, 0, 0) and trueUp (0, 1, 0), so
  // point (2, 3, 0) at scale 2 maps to (1, -1.5).
  const Vec3 right = normalize(cross(normal, up));
  const Vec3 trueUp = normalize(cross(right, normal));
  return {dot(point, right) / scale, -dot(point, trueUp) / scale};
}

void addFlatQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, double uvScale) {
  const Vec3 up = faceUp(normal);
  // Corners carry the face's own normal, so box edges stay hard.
  const auto corner = [&](Vec3 p) { return mesh.add({p, normal, planarUv(p, normal, up, uvScale)}); };
  const int ia = corner(a), ib = corner(b), ic = corner(c), id = corner(d);
  mesh.quad(ia, ib, ic, id);
}

void addBox(Mesh& mesh, Vec3 lo, Vec3 hi, double uvScale) {
  // The normals point out only when lo is below hi on every axis.
  addFlatQuad(mesh, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0}, uvScale);
  addFlatQuad(mesh, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {1, 0, 0}, uvScale);
  addFlatQuad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0}, uvScale);
  addFlatQuad(mesh, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0}, uvScale);
  addFlatQuad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}, uvScale);
  addFlatQuad(mesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1}, uvScale);
}

std::function<Vec2(double)> line(Vec2 a, Vec2 b) {
  return [a, b](double t) { return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
}

std::function<Vec2(double)> arc(Vec2 centre, double radius, double a0, double a1) {
  return [=](double t) {
    const double a = a0 + (a1 - a0) * t;
    return Vec2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
  };
}

namespace {

// Step for the numeric derivatives of the profile.
constexpr double h = 1e-5;

double radiusAt(const ProfilePiece& piece, double angle, double t) {
  const double r = piece.curve(t).x;
  return piece.radiusScale ? r * piece.radiusScale(angle, t) : r;
}

// The outward normal of the surface (r(angle, t) cos angle, y(t), r(angle, t) sin angle): the cross
// product of its t and angle derivatives divided by r, which stays finite on the axis.
Vec3 latheNormal(const ProfilePiece& piece, double angle, double t) {
  // The central differences sample t just outside 0..1, so curves must stay defined slightly past
  // their ends. For the cylinder line((1, 0), (1, 1)): rt = 0 and yt = 1, so n = (cos angle, 0,
  // sin angle).
  const double r = radiusAt(piece, angle, t);
  const double rt = (radiusAt(piece, angle, t + h) - radiusAt(piece, angle, t - h)) / (2 * h);
  const double yt = (piece.curve(t + h).y - piece.curve(t - h).y) / (2 * h);
  const double rAngle = (radiusAt(piece, angle + h, t) - radiusAt(piece, angle - h, t)) / (2 * h);
  const double c = std::cos(angle), s = std::sin(angle);
  Vec3 n{yt * c, -rt, yt * s};
  // The angle term divides by r, so it is dropped on the axis.
  if (r > 1e-9) n = n + Vec3{yt * s, 0, -yt * c} * (rAngle / r);
  return normalize(n);
}

}  // namespace

void addLathe(Mesh& mesh, const std::vector<ProfilePiece>& pieces, int segments, double uRepeats, double vScale) {
  double lengthSoFar = 0;
  for (const ProfilePiece& piece : pieces) {
    // Profile length at each step (along the unscaled profile), for v.
    std::vector<double> along(piece.steps + 1, lengthSoFar);
    for (int i = 1; i <= piece.steps; ++i) {
      const Vec2 a = piece.curve(static_cast<double>(i - 1) / piece.steps);
      const Vec2 b = piece.curve(static_cast<double>(i) / piece.steps);
      along[i] = along[i - 1] + std::hypot(b.x - a.x, b.y - a.y);
    }
    lengthSoFar = along.back();
    // With 16 segments, uRepeats 2 and column 4, the angle is pi / 2 and u is 0.5. piece.steps
    // must be at least 1, since t divides by it.
    mesh.grid(segments, piece.steps, [&](int column, int row) {
      const double angle = 2 * pi * column / segments;
      const double t = static_cast<double>(row) / piece.steps;
      const double r = radiusAt(piece, angle, t);
      const Vec3 position{r * std::cos(angle), piece.curve(t).y, r * std::sin(angle)};
      return Vertex{position, latheNormal(piece, angle, t), {uRepeats * column / segments, -along[row] / vScale}};
    });
  }
}

}  // namespace glowmere::tools
