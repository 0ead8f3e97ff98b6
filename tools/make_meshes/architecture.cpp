#include "architecture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "surfaces.h"

namespace glowmere::tools {

Mesh ground() {
  constexpr double size = 200, cells = 20, repeat = 8;
  const Vec3 up{0, 1, 0};
  Mesh mesh;
  mesh.grid(cells, cells, [&](int column, int row) {
    const Vec3 p{-size / 2 + size * column / cells, 0, -size / 2 + size * row / cells};
    return Vertex{p, up, planarUv(p, up, faceUp(up), repeat)};
  });
  return mesh;
}

namespace {

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

Mesh column() {
  constexpr int segments = 80;
  constexpr int flutes = 20;
  constexpr double fluteDepth = 0.06;  // of the radius
  Mesh mesh;
  addBox(mesh, {-0.8, 0, -0.8}, {0.8, 0.3, 0.8}, 1.6);
  const auto flutesAt = [](double angle, double t) {
    const double fade = smoothstep(0.0, 0.06, t) * smoothstep(1.0, 0.94, t);
    return 1.0 - fluteDepth * fade * (0.5 - 0.5 * std::cos(flutes * angle));
  };
  const std::vector<ProfilePiece> profile = {
      {line({0, 0.3}, {0.62, 0.3}), 1, nullptr},                              // underside
      {arc({0.62, 0.42}, 0.12, -pi / 2, pi / 2), 8, nullptr},                 // base moulding
      {line({0.62, 0.54}, {0.5, 0.54}), 1, nullptr},                          // its top
      {[](double t) { return Vec2{0.5 - 0.08 * t * t, 0.54 + 4.56 * t}; }, 16, flutesAt},  // shaft
      {line({0.42, 5.1}, {0.46, 5.1}), 1, nullptr},                           // under the collar
      {arc({0.46, 5.15}, 0.05, -pi / 2, pi / 2), 6, nullptr},                 // collar
      {[](double t) {
         return Vec2{0.46 + 0.32 * std::sin(t * pi / 2), 5.2 + 0.3 * (1 - std::cos(t * pi / 2))};
       },
       8, nullptr},                                                           // cushion
      {line({0.78, 5.5}, {0, 5.5}), 1, nullptr},                              // under the slab
  };
  addLathe(mesh, profile, segments, 2, 1.6);
  addBox(mesh, {-0.85, 5.5, -0.85}, {0.85, 5.8, 0.85}, 1.6);
  return mesh;
}

Mesh arch() {
  constexpr double halfWidth = 3, height = 6, springing = 3, radius = 2, halfDepth = 0.6, repeat = 3;
  constexpr int arcSteps = 32;  // a multiple of 4, so that the rays at 45 and 135 degrees hit the top corners
  // The opening's edge from the bottom of the left jamb over the arch to the bottom of the right
  // one, and for each of its points the point of the block's outline it is joined to.
  struct Pair {
    Vec2 inner, outer;
    Vec3 innerNormal;  // pointing into the opening
  };
  std::vector<Pair> pairs;
  for (int y = 0; y < 3; ++y) pairs.push_back({{-radius, double(y)}, {-halfWidth, double(y)}, {1, 0, 0}});
  for (int i = 0; i <= arcSteps; ++i) {
    const double a = pi - pi * i / arcSteps;
    const double c = std::cos(a), s = std::sin(a);
    // Where the ray from the arch's centre through this point leaves the block.
    const double t = std::min(std::fabs(c) > 1e-12 ? halfWidth / std::fabs(c) : 1e30, s > 1e-12 ? (height - springing) / s : 1e30);
    pairs.push_back({{radius * c, springing + radius * s}, {t * c, springing + t * s}, {-c, -s, 0}});
  }
  for (int y = 2; y >= 0; --y) pairs.push_back({{radius, double(y)}, {halfWidth, double(y)}, {-1, 0, 0}});

  Mesh mesh;
  const auto at = [](Vec2 p, double z) { return Vec3{p.x, p.y, z}; };
  double along = 0;
  for (std::size_t k = 0; k + 1 < pairs.size(); ++k) {
    const Pair& a = pairs[k];
    const Pair& b = pairs[k + 1];
    // Front (-z) and back (+z) faces between the opening and the outline.
    addFlatQuad(mesh, at(a.inner, -halfDepth), at(b.inner, -halfDepth), at(b.outer, -halfDepth), at(a.outer, -halfDepth),
                {0, 0, -1}, repeat);
    addFlatQuad(mesh, at(a.inner, halfDepth), at(b.inner, halfDepth), at(b.outer, halfDepth), at(a.outer, halfDepth),
                {0, 0, 1}, repeat);
    // The outline's faces, flat, each on one side of the block.
    const Vec2 d{b.outer.x - a.outer.x, b.outer.y - a.outer.y};
    const Vec3 outward = normalize(Vec3{-d.y, d.x, 0});
    addFlatQuad(mesh, at(a.outer, -halfDepth), at(b.outer, -halfDepth), at(b.outer, halfDepth), at(a.outer, halfDepth),
                outward, repeat);
    // The opening's face, smooth: u along the edge, v across the block's depth.
    const double step = std::hypot(b.inner.x - a.inner.x, b.inner.y - a.inner.y);
    const int a0 = mesh.add({at(a.inner, -halfDepth), a.innerNormal, {along / repeat, -halfDepth / repeat}});
    const int a1 = mesh.add({at(a.inner, halfDepth), a.innerNormal, {along / repeat, halfDepth / repeat}});
    const int b0 = mesh.add({at(b.inner, -halfDepth), b.innerNormal, {(along + step) / repeat, -halfDepth / repeat}});
    const int b1 = mesh.add({at(b.inner, halfDepth), b.innerNormal, {(along + step) / repeat, halfDepth / repeat}});
    mesh.quad(a0, b0, b1, a1);
    along += step;
  }
  // The feet.
  for (double side : {-1.0, 1.0}) {
    addFlatQuad(mesh, {side * radius, 0, -halfDepth}, {side * halfWidth, 0, -halfDepth}, {side * halfWidth, 0, halfDepth},
                {side * radius, 0, halfDepth}, {0, -1, 0}, repeat);
  }
  return mesh;
}

Mesh stairs() {
  constexpr double halfWidth = 2, rise = 0.25, run = 0.5, landing = 1.0, repeat = 2;
  constexpr int steps = 6;
  Mesh mesh;
  // The side outline: from the front foot up the steps to the top of the back, and the back's foot.
  std::vector<Vec2> outline{{0, 0}};  // (z, y)
  double z = 0;
  for (int i = 0; i < steps; ++i) {
    const double y0 = rise * i, y1 = rise * (i + 1);
    const double depth = i + 1 == steps ? landing : run;
    addFlatQuad(mesh, {-halfWidth, y0, z}, {halfWidth, y0, z}, {halfWidth, y1, z}, {-halfWidth, y1, z}, {0, 0, -1}, repeat);
    addFlatQuad(mesh, {-halfWidth, y1, z}, {halfWidth, y1, z}, {halfWidth, y1, z + depth}, {-halfWidth, y1, z + depth},
                {0, 1, 0}, repeat);
    outline.push_back({z, y1});
    z += depth;
    outline.push_back({z, y1});
  }
  const double top = rise * steps;
  addFlatQuad(mesh, {-halfWidth, 0, z}, {halfWidth, 0, z}, {halfWidth, top, z}, {-halfWidth, top, z}, {0, 0, 1}, repeat);
  addFlatQuad(mesh, {-halfWidth, 0, 0}, {halfWidth, 0, 0}, {halfWidth, 0, z}, {-halfWidth, 0, z}, {0, -1, 0}, repeat);
  // The two sides: a fan from the back's foot, which sees every corner of the outline, so the
  // sides share their edges with the treads and risers exactly.
  for (double side : {-1.0, 1.0}) {
    const Vec3 normal{side, 0, 0};
    const auto corner = [&](Vec2 p) {
      const Vec3 position{side * halfWidth, p.y, p.x};
      return mesh.add({position, normal, planarUv(position, normal, faceUp(normal), repeat)});
    };
    const int foot = corner({z, 0});
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) mesh.triangle(foot, corner(outline[k]), corner(outline[k + 1]));
  }
  return mesh;
}

Mesh plinth() {
  constexpr double tierHeight = 0.4, repeat = 2;
  Mesh mesh;
  const double halfWidths[] = {3.0, 2.3, 1.6};
  for (int tier = 0; tier < 3; ++tier) {
    const double w = halfWidths[tier];
    addBox(mesh, {-w, tierHeight * tier, -w}, {w, tierHeight * (tier + 1), w}, repeat);
  }
  return mesh;
}

}  // namespace glowmere::tools
