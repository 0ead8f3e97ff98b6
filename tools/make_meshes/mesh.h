#pragma once

#include <array>
#include <vector>

#include "vec.h"

namespace glowmere::tools {

// A mesh vertex as the files store it. Texture coordinates follow the program's convention: (0, 0)
// is the image's top-left corner, u runs to the right and v down the image.
struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Every value is kept at the precision the files are written with (obj_writer.h), so what the
// mesh checks while it is built (triangle areas and facing) is what a reader of the file sees.
constexpr double filePrecision = 1e-4;

// An indexed triangle list that keeps every triangle facing the way its vertex normals point:
// seen from that side, its corners run counter-clockwise in the right-handed sense, that is its
// face normal (b - a) x (c - a) agrees with the vertex normals. Triangles of (nearly) no area are
// left out, so the poles of a surface of revolution need no special case.
class Mesh {
 public:
  int add(const Vertex& vertex);
  void triangle(int a, int b, int c);
  // A quadrilateral a-b-c-d (in order around its edge), split along a-c.
  void quad(int a, int b, int c, int d);
  // A (columns + 1) x (rows + 1) grid of vertices from vertexAt(column, row), and the quads
  // between neighbours.
  template <class VertexAt>
  void grid(int columns, int rows, VertexAt vertexAt) {
    const int first = static_cast<int>(vertices_.size());
    for (int row = 0; row <= rows; ++row) {
      for (int column = 0; column <= columns; ++column) add(vertexAt(column, row));
    }
    const auto at = [&](int column, int row) { return first + row * (columns + 1) + column; };
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        quad(at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
      }
    }
  }
  void append(const Mesh& other);
  // Appends another mesh moved and turned: `movePoint` maps its positions, `turnVector` its
  // normals (a rotation, so the triangles keep facing out).
  template <class MovePoint, class TurnVector>
  void appendMoved(const Mesh& other, MovePoint movePoint, TurnVector turnVector) {
    const int offset = static_cast<int>(vertices_.size());
    for (const Vertex& v : other.vertices_) add({movePoint(v.position), turnVector(v.normal), v.uv});
    for (const auto& t : other.triangles_) triangle(t[0] + offset, t[1] + offset, t[2] + offset);
  }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::array<int, 3>>& triangles() const { return triangles_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::array<int, 3>> triangles_;
};

}  // namespace glowmere::tools
