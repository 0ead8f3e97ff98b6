/*
 * Carries out Mesh's building steps. add rounds every vertex value to filePrecision, normalising
 * the normal first, and returns the new index. triangle drops nearly flat triangles and stores the
 * rest wound to agree with their corners' normals. quad splits along a-c into two such triangles,
 * and append copies another mesh with its indices shifted.
 */
#include "mesh.h"

#include <cmath>

namespace glowmere::tools {

namespace {

double toFilePrecision(double value) {
  const double rounded = std::round(value / filePrecision) * filePrecision;
  // A small negative value such as -0.00003 rounds to -0.0. That compares equal to 0.0 and is
  // replaced by +0.0.
  return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}

Vec3 toFilePrecision(Vec3 v) { return {toFilePrecision(v.x), toFilePrecision(v.y), toFilePrecision(v.z)}; }

// Twice the smallest triangle area kept: far below any triangle of the shapes, far above the
// rounding noise of a collapsed one.
constexpr double minimumDoubleArea = 1e-7;

}  // namespace

int Mesh::add(const Vertex& vertex) {
  vertices_.push_back({toFilePrecision(vertex.position), toFilePrecision(normalize(vertex.normal)),
                       {toFilePrecision(vertex.uv.x), toFilePrecision(vertex.uv.y)}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::triangle(int a, int b, int c) {
  const Vertex& va = vertices_[a];
  const Vertex& vb = vertices_[b];
  const Vertex& vc = vertices_[c];
  const Vec3 face = cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the triangle's area, so this compares directly with
  // minimumDoubleArea.
  if (length(face) < minimumDoubleArea) return;
  const Vec3 normals = va.normal + vb.normal + vc.normal;
  // When the face normal opposes the sum of the corner normals, swapping b and c reverses the
  // winding.
  if (dot(face, normals) < 0) {
    triangles_.push_back({a, c, b});
  } else {
    triangles_.push_back({a, b, c});
  }
}

void Mesh::quad(int a, int b, int c, int d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void Mesh::append(const Mesh& other) {
  const int offset = static_cast<int>(vertices_.size());
  // Indices in the other mesh are shifted by this mesh's earlier vertex count. Its triangles are
  // copied as stored, without checking them again.
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (const auto& t : other.triangles_) triangles_.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
}

}  // namespace glowmere::tools
