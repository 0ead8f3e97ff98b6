#include "scene_meshes.h"

#include <array>
#include <cstdio>

namespace glowmere::newscene {

namespace {

using Vec3 = std::array<double, 3>;

// A square face of an OBJ mesh: its centre, its outward normal and two edges u and v with
// u x v = normal, so that its corners run clockwise seen from the front, as the player draws them.
struct Face {
  Vec3 centre, normal, u, v;
};

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value == 0.0 ? 0.0 : value);
  return text;
}

std::string vectorLine(const char* keyword, const Vec3& value) {
  return std::string(keyword) + " " + number(value[0]) + " " + number(value[1]) + " " + number(value[2]) + "\n";
}

// The faces as OBJ text, two triangles each; `tiles` is how often the texture coordinates repeat
// across a face.
std::string objText(const std::string& comment, const std::vector<Face>& faces, double tiles) {
  std::string text = "# " + comment + "\n";
  constexpr int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Face& face : faces) {
    for (const auto& [i, j] : corners) {
      Vec3 position;
      for (int axis = 0; axis < 3; ++axis) {
        position[axis] = face.centre[axis] + (i - 0.5) * face.u[axis] + (j - 0.5) * face.v[axis];
      }
      text += vectorLine("v", position);
    }
  }
  for (const auto& [i, j] : corners) text += "vt " + number(i * tiles) + " " + number(j * tiles) + "\n";
  for (const Face& face : faces) text += vectorLine("vn", face.normal);
  for (size_t face = 0; face < faces.size(); ++face) {
    const size_t first = 4 * face + 1, normal = face + 1;
    auto corner = [&](size_t k) {
      return std::to_string(first + k) + "/" + std::to_string(k + 1) + "/" + std::to_string(normal);
    };
    text += "f " + corner(0) + " " + corner(1) + " " + corner(2) + "\n";
    text += "f " + corner(0) + " " + corner(2) + " " + corner(3) + "\n";
  }
  return text;
}

std::vector<Face> cubeFaces() {
  return {
      {{0.5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    {{-0.5, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 0.5, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    {{0, -0.5, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 0.5}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    {{0, 0, -0.5}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
}

}  // namespace

std::vector<SceneFile> sceneMeshes() {
  return {
      {"meshes/ground.obj",
       objText("meshes/ground.obj: the ground, a 20 x 20 square at y = 0 facing up.",
               {{{0, 0, 0}, {0, 1, 0}, {0, 0, 20}, {20, 0, 0}}}, 10)},
      {"meshes/shape.obj", objText("meshes/shape.obj: the shape, a cube 1 unit wide centred on the origin.", cubeFaces(), 1)},
  };
}

}  // namespace glowmere::newscene
