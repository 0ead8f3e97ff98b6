// The demo's meshes, imported as the program imports them: triangle meshes with unit normals and
// texture coordinates, addressable with 16-bit indices, facing out, with sensible bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/mesh_data.h"
#include "formats/mesh_import.h"

namespace glowmere {
namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
Vec vec(const float* v) { return {v[0], v[1], v[2]}; }
bool finite(const float* v, int n) { return std::all_of(v, v + n, [](float x) { return std::isfinite(x); }); }

std::vector<std::filesystem::path> demoMeshes() {
  std::vector<std::filesystem::path> paths;
  const std::filesystem::path folder = std::filesystem::path(GLOWMERE_DEMO_DIR) / "meshes";
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".obj") paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Meshes that are open surfaces rather than closed solids, and the way all their faces look.
struct OpenSurface {
  const char* name;
  Vec facing;
};
const OpenSurface openSurfaces[] = {{"ground.obj", {0, 1, 0}}};

const OpenSurface* openSurface(const std::filesystem::path& path) {
  for (const OpenSurface& s : openSurfaces) {
    if (path.filename() == s.name) return &s;
  }
  return nullptr;
}

TEST(DemoMeshes, TheDemoHasMeshes) { EXPECT_GE(demoMeshes().size(), 2u); }

class DemoMesh : public testing::TestWithParam<std::filesystem::path> {
 protected:
  void SetUp() override {
    const auto imported = importMeshData(GetParam().string());
    ASSERT_TRUE(imported.has_value()) << GetParam();
    mesh = *imported;
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
  }

  // The corners of triangle t.
  Vec corner(std::size_t t, int k) const { return vec(mesh.vertices[mesh.indices[t * 3 + k]].position); }
  Vec normalAt(std::size_t t, int k) const { return vec(mesh.vertices[mesh.indices[t * 3 + k]].normal); }
  std::size_t triangleCount() const { return mesh.indices.size() / 3; }
  // Twice the triangle's area, along its face normal (b - a) x (c - a).
  Vec faceVector(std::size_t t) const { return cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0)); }

  MeshData mesh;
};

TEST_P(DemoMesh, HasUnitNormalsTextureCoordinatesAndTangents) {
  EXPECT_LT(mesh.vertices.size(), 65536u);
  float uMin = 1e30f, uMax = -1e30f, vMin = 1e30f, vMax = -1e30f;
  for (const MeshVertex& v : mesh.vertices) {
    ASSERT_TRUE(finite(v.position, 4) && finite(v.normal, 3) && finite(v.texCoord, 2) && finite(v.tangent, 3) &&
                finite(v.bitangent, 3));
    EXPECT_NEAR(length(vec(v.normal)), 1.0, 1e-3);
    EXPECT_GT(length(vec(v.tangent)), 0.5);
    EXPECT_GT(length(vec(v.bitangent)), 0.5);
    uMin = std::min(uMin, v.texCoord[0]);
    uMax = std::max(uMax, v.texCoord[0]);
    vMin = std::min(vMin, v.texCoord[1]);
    vMax = std::max(vMax, v.texCoord[1]);
  }
  EXPECT_GT(uMax - uMin, 0.25f) << "texture coordinates missing or collapsed";
  EXPECT_GT(vMax - vMin, 0.25f) << "texture coordinates missing or collapsed";
}

// The renderer draws the side of a triangle towards which its face normal (b - a) x (c - a)
// points, as the numbers stand in the file (its left-handed, clockwise-front convention comes to
// that). So every triangle must have area and face the way its vertex normals point.
TEST_P(DemoMesh, TrianglesFaceTheWayTheirNormalsPoint) {
  for (std::size_t t = 0; t < triangleCount(); ++t) {
    const Vec face = faceVector(t);
    ASSERT_GT(length(face), 1e-9) << "triangle " << t << " has no area";
    const Vec normals = normalAt(t, 0) + normalAt(t, 1) + normalAt(t, 2);
    ASSERT_GT(dot(face, normals), 0.0) << "triangle " << t << " faces away from its normals";
  }
}

// The normal maps lean their red channel along the vertex tangent and their green channel along
// the bitangent, meant as the directions in which u and v grow on the surface.
TEST_P(DemoMesh, TangentsFollowTheTextureAxes) {
  for (std::size_t t = 0; t < triangleCount(); ++t) {
    const MeshVertex* v[3];
    for (int k = 0; k < 3; ++k) v[k] = &mesh.vertices[mesh.indices[t * 3 + k]];
    const Vec e1 = corner(t, 1) - corner(t, 0), e2 = corner(t, 2) - corner(t, 0);
    const double du1 = v[1]->texCoord[0] - v[0]->texCoord[0], dv1 = v[1]->texCoord[1] - v[0]->texCoord[1];
    const double du2 = v[2]->texCoord[0] - v[0]->texCoord[0], dv2 = v[2]->texCoord[1] - v[0]->texCoord[1];
    const double det = du1 * dv2 - du2 * dv1;
    ASSERT_GT(std::fabs(det), 1e-12) << "triangle " << t << " has no extent in the texture";
    const auto scaled = [](Vec a, double s) { return Vec{a.x * s, a.y * s, a.z * s}; };
    const Vec alongU = scaled(scaled(e1, dv2) - scaled(e2, dv1), 1 / det);
    const Vec alongV = scaled(scaled(e2, du1) - scaled(e1, du2), 1 / det);
    const Vec tangents = vec(v[0]->tangent) + vec(v[1]->tangent) + vec(v[2]->tangent);
    const Vec bitangents = vec(v[0]->bitangent) + vec(v[1]->bitangent) + vec(v[2]->bitangent);
    ASSERT_GT(dot(tangents, alongU), 0.0) << "triangle " << t;
    ASSERT_GT(dot(bitangents, alongV), 0.0) << "triangle " << t;
  }
}

// A closed surface's area vectors cancel out, and it encloses a positive volume when its faces
// point out. An open surface faces its one way everywhere.
TEST_P(DemoMesh, SolidsAreClosedAndFaceOutwards) {
  if (const OpenSurface* open = openSurface(GetParam())) {
    for (std::size_t t = 0; t < triangleCount(); ++t) ASSERT_GT(dot(faceVector(t), open->facing), 0.0) << "triangle " << t;
    return;
  }
  Vec areaSum;
  double area = 0, volume = 0;
  for (std::size_t t = 0; t < triangleCount(); ++t) {
    const Vec face = faceVector(t);
    areaSum = areaSum + face;
    area += length(face);
    volume += dot(corner(t, 0), cross(corner(t, 1), corner(t, 2))) / 6;
  }
  EXPECT_LT(length(areaSum), 1e-4 * area) << "the surface has holes";
  EXPECT_GT(volume, 0.0) << "the surface faces inwards";
}

TEST_P(DemoMesh, BoundsAreSensible) {
  EXPECT_GT(mesh.bounds.radius, 0.25f);
  EXPECT_LT(mesh.bounds.radius, 150.0f);
  Vec lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
  for (const MeshVertex& v : mesh.vertices) {
    lo = {std::min(lo.x, double(v.position[0])), std::min(lo.y, double(v.position[1])), std::min(lo.z, double(v.position[2]))};
    hi = {std::max(hi.x, double(v.position[0])), std::max(hi.y, double(v.position[1])), std::max(hi.z, double(v.position[2]))};
  }
  const Vec extent = hi - lo;
  const int thickAxes = (extent.x > 0.02) + (extent.y > 0.02) + (extent.z > 0.02);
  EXPECT_GE(thickAxes, 2);
  EXPECT_LT(std::max({extent.x, extent.y, extent.z}), 250.0);
}

std::string meshName(const testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoMesh, testing::ValuesIn(demoMeshes()), meshName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoMesh);

}  // namespace
}  // namespace glowmere
