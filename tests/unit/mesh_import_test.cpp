#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/mesh_data.h"
#include "formats/mesh_import.h"
#include "temp_folder.h"

namespace glowmere {
namespace {

// A cube with corners at ±1, as an OBJ file with normals and texture coordinates.
const char* cubeObj = R"(v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn 0 -1 0
vn 0 1 0
vn -1 0 0
vn 1 0 0
f 1/1/1 4/4/1 3/3/1 2/2/1
f 5/1/2 6/2/2 7/3/2 8/4/2
f 1/1/3 2/2/3 6/3/3 5/4/3
f 4/1/4 8/2/4 7/3/4 3/4/4
f 1/1/5 5/2/5 8/3/5 4/4/5
f 2/1/6 3/2/6 7/3/6 6/4/6
)";

void expectCorner(const math::Vec4& c, float x, float y, float z) {
  EXPECT_FLOAT_EQ(c.x, x);
  EXPECT_FLOAT_EQ(c.y, y);
  EXPECT_FLOAT_EQ(c.z, z);
  EXPECT_FLOAT_EQ(c.w, 1.0f);
}

TEST(MeshImport, CubeGetsItsBoundsAndTriangles) {
  TempFolder folder;
  const auto mesh = importMeshData(folder.write("cube.obj", cubeObj));
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->indices.size(), 36u);
  for (uint16_t index : mesh->indices) EXPECT_LT(index, mesh->vertices.size());
  expectCorner(mesh->bounds.corners[0], -1, 1, 1);
  expectCorner(mesh->bounds.corners[7], 1, -1, -1);
  expectCorner(mesh->bounds.centre, 0, 0, 0);
  EXPECT_FLOAT_EQ(mesh->bounds.radius, std::sqrt(3.0f));
  for (const MeshVertex& v : mesh->vertices) {
    EXPECT_EQ(v.position[3], 1.0f);
    EXPECT_FLOAT_EQ(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2], 1.0f);
    EXPECT_FLOAT_EQ(v.tangent[0] * v.tangent[0] + v.tangent[1] * v.tangent[1] + v.tangent[2] * v.tangent[2], 1.0f);
  }
}

TEST(MeshImport, BoxAlwaysContainsTheOrigin) {
  TempFolder folder;
  const auto mesh = importMeshData(folder.write("far.obj", "v 2 1 1\nv 4 1 1\nv 4 2 1\nf 1 2 3\n"));
  ASSERT_TRUE(mesh.has_value());
  expectCorner(mesh->bounds.corners[6], 0, 0, 0);  // min x, min y, min z
  expectCorner(mesh->bounds.corners[1], 4, 2, 1);  // max x, max y, max z
}

TEST(MeshImport, OnlyTheFirstMeshIsTaken) {
  TempFolder folder;
  const auto mesh = importMeshData(folder.write(
      "two.obj", "o first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\no second\nv 0 0 5\nv 1 0 5\nv 0 1 5\nv 1 1 5\nf 4 5 6\nf 5 7 6\n"));
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->vertices.size(), 3u);
  EXPECT_EQ(mesh->indices.size(), 3u);
}

TEST(MeshImport, MissingAttributesAreZero) {
  TempFolder folder;
  const auto mesh = importMeshData(folder.write("bare.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
  ASSERT_TRUE(mesh.has_value());
  for (const MeshVertex& v : mesh->vertices) {
    EXPECT_EQ(v.texCoord[0], 0.0f);
    EXPECT_EQ(v.texCoord[1], 0.0f);
  }
}

TEST(MeshImport, UnreadableOrEmptyFilesGiveNothing) {
  TempFolder folder;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(importMeshData(folder.path("missing.obj")).has_value());
  EXPECT_FALSE(importMeshData(folder.write("garbage.obj", "\x01\x02 this is not a mesh\n")).has_value());
  EXPECT_FALSE(importMeshData(folder.write("points.obj", "v 0 0 0\nv 1 0 0\n")).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.obj"), std::string::npos);
}

TEST(MeshImport, MeshesBeyondSixteenBitIndicesAreRejected) {
  TempFolder folder;
  std::string obj;
  const int quads = 16400;  // 65600 distinct vertices
  for (int q = 0; q < quads; ++q) {
    const float z = static_cast<float>(q);
    obj += "v 0 0 " + std::to_string(z) + "\nv 1 0 " + std::to_string(z) + "\nv 1 1 " + std::to_string(z) +
           "\nv 0 1 " + std::to_string(z) + "\n";
  }
  for (int q = 0; q < quads; ++q) {
    const int b = q * 4 + 1;
    obj += "f " + std::to_string(b) + " " + std::to_string(b + 1) + " " + std::to_string(b + 2) + " " +
           std::to_string(b + 3) + "\n";
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(importMeshData(folder.write("big.obj", obj)).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("16-bit"), std::string::npos);
}

TEST(WaterQuad, FlatQuadWithThinBounds) {
  const MeshData quad = buildWaterQuadData(10, 6);
  ASSERT_EQ(quad.vertices.size(), 4u);
  EXPECT_EQ(quad.indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
  const float expected[4][4] = {{-5, 3, 0, 0}, {5, 3, 1, 0}, {-5, -3, 0, 1}, {5, -3, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    const MeshVertex& v = quad.vertices[i];
    EXPECT_EQ(v.position[0], expected[i][0]);
    EXPECT_EQ(v.position[1], 0.0f);
    EXPECT_EQ(v.position[2], expected[i][1]);
    EXPECT_EQ(v.texCoord[0], expected[i][2]);
    EXPECT_EQ(v.texCoord[1], expected[i][3]);
    EXPECT_EQ(v.normal[1], 1.0f);
  }
  EXPECT_FLOAT_EQ(quad.bounds.radius, std::sqrt(25.0f + 0.01f + 9.0f));
}

}  // namespace
}  // namespace glowmere
