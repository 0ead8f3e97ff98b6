/*
 * Builds the abstract test shapes as Mesh objects. The torus, twisted bar and knot sample a
 * parametric surface on a grid, the sphere and disc turn a profile with addLathe, and the geodesic
 * sphere subdivides an icosahedron into flat facets. Mesh rounds values, drops tiny triangles and
 * winds each triangle to face its vertex normals, so the shapes only have to supply outward
 * normals. Texture v grows down the image, so several shapes use negative v to make the texture
 * run upward as height rises.
 */
#include "abstract_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "surfaces.h"

namespace glowmere::tools {

Mesh torus() {
  constexpr double ringRadius = 1.5, tubeRadius = 0.5;
  constexpr int around = 48, across = 18;
  Mesh mesh;
  // grid makes (around + 1) x (across + 1) vertices. Column `around` repeats the position of
  // column 0 with u = 3, so the seam gets its own vertices and the texture wraps three times
  // around the ring.
  mesh.grid(around, across, [&](int column, int row) {
    const double ring = 2 * pi * column / around;
    const double tube = 2 * pi * row / across;
    const Vec3 radial{std::cos(ring), 0, std::sin(ring)};
    // Row 0 lies on the outer equator of the tube, and row across / 4 lies on its top.
    const Vec3 normal = radial * std::cos(tube) + Vec3{0, std::sin(tube), 0};
    const Vec3 position = radial * ringRadius + normal * tubeRadius;
    return Vertex{position, normal, {3.0 * column / around, -1.0 * row / across}};
  });
  return mesh;
}

namespace {

// Texture coordinates of a direction from a sphere's centre: u around (twice), v from the top pole.
Vec2 sphericalUv(Vec3 d) {
  // atan2 returns -pi..pi, so the first term runs 0..1 and doubling it gives u in 0..2. acos gives
  // v = 0 at the top pole and 1 at the bottom; the clamp keeps a rounded y just past 1 inside
  // acos's domain.
  return {2 * (std::atan2(d.z, d.x) / (2 * pi) + 0.5), std::acos(std::clamp(d.y, -1.0, 1.0)) / pi};
}

// Texture coordinates for a flat triangle on a sphere: a triangle across the seam takes the
// coordinates on one side of it, and a pole takes the u of the triangle's other corners.
std::array<Vec2, 3> facetUvs(const std::array<Vec3, 3>& corners) {
  std::array<Vec2, 3> uv;
  for (int i = 0; i < 3; ++i) uv[i] = sphericalUv(normalize(corners[i]));
  const auto atPole = [&](int i) { return std::hypot(corners[i].x, corners[i].z) < 1e-9; };
  double maxU = 0;
  for (int i = 0; i < 3; ++i) {
    if (!atPole(i)) maxU = std::max(maxU, uv[i].x);
  }
  for (int i = 0; i < 3; ++i) {
    // A triangle across the seam has corners near u = 0 and near u = 2. Lifting the low ones by 2
    // keeps the triangle from spanning the whole texture; for example, u = 0.05 beside 1.98
    // becomes 2.05.
    if (!atPole(i) && maxU - uv[i].x > 1.0) uv[i].x += 2.0;  // u runs 0..2 around
  }
  for (int i = 0; i < 3; ++i) {
    // atan2 has no meaningful angle on the axis, so a pole corner takes the mean u of the other
    // two corners. This runs after the seam shift, so it averages the shifted values.
    if (atPole(i)) uv[i].x = (uv[(i + 1) % 3].x + uv[(i + 2) % 3].x) / 2;
  }
  return uv;
}

}  // namespace

Mesh geodesicSphere() {
  constexpr double radius = 1.5;
  const double g = (1 + std::sqrt(5.0)) / 2;
  // Three mutually perpendicular rectangles with sides 2 and 2g; their twelve corners are the
  // icosahedron's vertices.
  const Vec3 corners[12] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                            {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  std::vector<std::array<Vec3, 3>> triangles;
  for (const auto& f : faces) triangles.push_back({normalize(corners[f[0]]), normalize(corners[f[1]]), normalize(corners[f[2]])});
  // Each level splits every triangle into four through its edge midpoints, pushed back onto the
  // unit sphere: 20 triangles become 80, then 320.
  for (int level = 0; level < 2; ++level) {
    std::vector<std::array<Vec3, 3>> finer;
    for (const auto& [a, b, c] : triangles) {
      const Vec3 ab = normalize(a + b), bc = normalize(b + c), ca = normalize(c + a);
      finer.push_back({a, ab, ca});
      finer.push_back({ab, b, bc});
      finer.push_back({ca, bc, c});
      finer.push_back({ab, bc, ca});
    }
    triangles = finer;
  }
  Mesh mesh;
  for (const auto& t : triangles) {
    Vec3 normal = normalize(cross(t[1] - t[0], t[2] - t[0]));
    // The cross product's sign depends on the corner order. A normal pointing toward the centre
    // (negative dot with the corner sum) is flipped outward. Each corner gets its own vertex with
    // this flat normal, which keeps the facets sharp.
    if (dot(normal, t[0] + t[1] + t[2]) < 0) normal = -normal;
    const std::array<Vec2, 3> uv = facetUvs(t);
    int index[3];
    for (int i = 0; i < 3; ++i) index[i] = mesh.add({t[i] * radius, normal, uv[i]});
    mesh.triangle(index[0], index[1], index[2]);
  }
  return mesh;
}

Mesh twistedBar() {
  constexpr double halfWidth = 0.6, height = 4, twist = pi / 2, repeat = 1.2;
  constexpr int across = 6, up = 24;
  // A point of side `side` (0..3) at s (-1..1 across it) and height y; side 0 faces -z untwisted.
  const auto point = [&](int side, double s, double y) {
    // Each side is the untwisted side 0 turned by a multiple of 90 degrees. The whole point is
    // then twisted in proportion to height, so the top (y = 4) is turned pi/2.
    const Vec3 flat = rotateY({s * halfWidth, y, -halfWidth}, side * pi / 2);
    return rotateY(flat, twist * y / height);
  };
  Mesh mesh;
  for (int side = 0; side < 4; ++side) {
    mesh.grid(across, up, [&](int column, int row) {
      const double s = -1.0 + 2.0 * column / across;
      const double y = height * row / up;
      const double h = 1e-5;
      // Central differences with step h approximate the surface's tangents along s and y. Because
      // the sides' parameters can run either way, the sign is then fixed against the horizontal
      // outward direction.
      const Vec3 ds = point(side, s + h, y) - point(side, s - h, y);
      const Vec3 dy = point(side, s, y + h) - point(side, s, y - h);
      Vec3 normal = normalize(cross(ds, dy));
      const Vec3 p = point(side, s, y);
      if (dot(normal, Vec3{p.x, 0, p.z}) < 0) normal = -normal;
      // With halfWidth 0.6 and repeat 1.2, u runs from 0 to 1 across one side, so each side shows
      // the texture exactly once.
      return Vertex{p, normal, {(s + 1) * halfWidth / repeat, -y / repeat}};
    });
  }
  // The end caps, fans over the same edge points as the sides.
  for (double y : {0.0, height}) {
    const Vec3 normal{0, y > 0 ? 1.0 : -1.0, 0};
    // Cap corners are separate vertices carrying the cap's flat normal. Their positions come from
    // the same point() as the sides, so the edges coincide exactly.
    const auto corner = [&](Vec3 p) { return mesh.add({p, normal, planarUv(p, normal, faceUp(normal), repeat)}); };
    const int centre = corner({0, y, 0});
    for (int side = 0; side < 4; ++side) {
      for (int column = 0; column < across; ++column) {
        const double s0 = -1.0 + 2.0 * column / across, s1 = -1.0 + 2.0 * (column + 1) / across;
        // The corner order here is not checked; Mesh::triangle turns each fan triangle to face the
        // cap's normal.
        mesh.triangle(centre, corner(point(side, s0, y)), corner(point(side, s1, y)));
      }
    }
  }
  return mesh;
}

Mesh knot() {
  constexpr double ringRadius = 1.6, windRadius = 0.6, tubeRadius = 0.3, repeat = 2;
  constexpr int along = 144, around = 10;
  const auto curve = [&](double a) {
    // As a runs from 0 to 2pi, the curve goes twice around the ring (2a) and three times around
    // the tube (3a).
    const double r = ringRadius + windRadius * std::cos(3 * a);
    return Vec3{r * std::cos(2 * a), windRadius * std::sin(3 * a), r * std::sin(2 * a)};
  };
  // A frame along the curve: the tangent, and the direction away from the torus' ring made
  // perpendicular to it; the knot never runs along that direction, and the frame closes on itself.
  struct Frame {
    Vec3 centre, normal, binormal;
  };
  std::vector<Frame> frames(along + 1);
  std::vector<double> arcLength(along + 1, 0.0);
  for (int i = 0; i <= along; ++i) {
    const double a = 2 * pi * i / along;
    const Vec3 c = curve(a);
    const Vec3 tangent = normalize(curve(a + 1e-5) - curve(a - 1e-5));
    // away is the curve point minus the point on the ring circle at the same angle 2a. Removing
    // its tangent component leaves a normal perpendicular to the tangent.
    const Vec3 away = c - Vec3{ringRadius * std::cos(2 * a), 0, ringRadius * std::sin(2 * a)};
    const Vec3 normal = normalize(away - tangent * dot(away, tangent));
    frames[i] = {c, normal, cross(tangent, normal)};
    // Arc length is approximated by summing the chord lengths of the 144 segments.
    if (i > 0) arcLength[i] = arcLength[i - 1] + length(c - frames[i - 1].centre);
  }
  // Rounding to a whole number of repeats makes v at the last row a whole number, so the texture
  // meets itself where the tube closes.
  const double repeats = std::round(arcLength[along] / repeat);
  Mesh mesh;
  // a = 2pi at row `along` gives the same frame as row 0, so the last ring of vertices lies on the
  // first and the tube closes.
  mesh.grid(around, along, [&](int column, int row) {
    const double angle = 2 * pi * column / around;
    const Frame& f = frames[row];
    const Vec3 normal = f.normal * std::cos(angle) + f.binormal * std::sin(angle);
    return Vertex{f.centre + normal * tubeRadius, normal,
                  {static_cast<double>(column) / around, -repeats * arcLength[row] / arcLength[along]}};
  });
  return mesh;
}

Mesh cubeRing() {
  constexpr double ringRadius = 2.5, half = 0.3;
  constexpr int count = 12;
  Mesh cube;
  addBox(cube, {-half, -half, -half}, {half, half, half}, 2 * half);
  Mesh mesh;
  for (int i = 0; i < count; ++i) {
    const double place = 2 * pi * i / count;
    // 30 degrees more per cube, so the last of the twelve is tipped 330 degrees.
    const double tip = pi / 6 * i;
    const Vec3 centre{ringRadius * std::cos(place), 0, ringRadius * std::sin(place)};
    // Tips about x first, then turns about y to the cube's place on the ring. The same turn is
    // applied to the normals so they follow the faces.
    const auto turn = [&](Vec3 v) { return rotateY(rotateAbout(v, {1, 0, 0}, tip), place); };
    mesh.appendMoved(cube, [&](Vec3 p) { return centre + turn(p); }, turn);
  }
  return mesh;
}

Mesh sphere() {
  Mesh mesh;
  // The profile is a half circle of radius 1 from the bottom pole (-pi/2) to the top pole (pi/2),
  // in 24 steps. Triangles that collapse at the poles are dropped by Mesh.
  addLathe(mesh, {{arc({0, 0}, 1.0, -pi / 2, pi / 2), 24, nullptr}}, 48, 2, pi);
  return mesh;
}

Mesh disc() {
  constexpr double radius = 0.5, half = 0.03;
  Mesh mesh;
  // The cross-section outline: the bottom from the axis out to the rim, the rim up, then the top
  // back to the axis.
  addLathe(mesh,
           {{line({0, -half}, {radius, -half}), 2, nullptr},
            {line({radius, -half}, {radius, half}), 1, nullptr},
            {line({radius, half}, {0, half}), 2, nullptr}},
           48, 4, 0.5);
  return mesh;
}

}  // namespace glowmere::tools
