#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "../support/temp_folder.h"
#include "formats/material_library_check.h"
#include "formats/mesh_data.h"
#include "formats/mesh_import.h"
#include "formats/mesh_vertex_count.h"
#include "formats/ply_header_check.h"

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

// Files whose reader leaves an inconsistent scene are refused before post-processing sees it (it
// would end the process on a failed assertion).
TEST(MeshImport, InconsistentScenesAreRefused) {
  const std::pair<const char*, const char*> files[] = {
      {"no_faces.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n"},
      {"fewer_faces.off", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
      {"face_in_a_vertex.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0tl2\x89t1 2\n"},  // the fuzzer's
  };
  TempFolder folder;
  for (const auto& [name, text] : files) {
    const std::string path = folder.write(name, text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(importMeshData(path).has_value()) << name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read mesh " + path + ": "), std::string::npos) << said;
  }
  EXPECT_TRUE(importMeshData(folder.write("whole.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")).has_value());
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

struct LibraryText {
  std::string_view text;
  const char* refused;  // a part of the reason, or "" when the text is read
};

using namespace std::string_view_literals;

const LibraryText libraryTexts[] = {
    {"", ""},
    {"newmtl a\nmap_Kd red.png\n", ""},
    {"# made by hand\n\nnewmtl a\nbump b.png\n", ""},
    {"Ns 10\nKd 1 0 0\nillum 2\nnewmtl a\n", ""},  // values without a material are dropped, not stored
    {"# c\r\n  newmtl a\r\nmap_Kd x\r\n", ""},     // indented lines after the first are read as statements
    {"\xEF\xBB\xBFnewmtl a\nmap_Kd x\n", ""},       // a UTF-8 byte order mark is dropped first
    {"map_Kd red.png", "line 1: map_Kd comes before any newmtl"},
    {"\n\nMAP_KD x\n", "line 3: MAP_KD comes"},
    {"Ka 1 0 0\nnorm n.png\nnewmtl a\n", "line 2: norm comes"},
    {"newmtlx\n\tdisp d.png\n", "line 2: disp comes"},
    {"  newmtl a\nrefl r.png\n", "line 2: refl comes"},  // the first line's indented statement is skipped
    {"Kd 1 1 1\r\rbumpy b.png\n", "line 3: bumpy comes"},
    {"x\0map_Ka y\n"sv, "line 1: map_Ka comes"},
    {"mtllib other.mtl\nmap_Kd red.png\nv 0 0 0\n", "line 2: map_Kd comes"},
    {"# c\na 1\n", "line 2: a comes before any newmtl"},
    {"Kd 1 1 1\n\tanisotropy 2\nnewmtl m\n", "line 2: anisotropy comes"},
    {"ab\nnewmtl m\n", "line 1: ab comes"},
    {"A 1\nAniso 1\nnewmtl m\n", ""},  // in upper case it is no statement of the reader's
    {"newmtl m\na 1\n", ""},
    {"\xFF\xFEm\0a\0p\0_\0K\0d\0"sv, "UTF-16 or UTF-32"},
    {"\xFE\xFF\0m\0a\0p"sv, "UTF-16 or UTF-32"},
    {"\0\0\xFE\xFF\0\0\0m"sv, "UTF-16 or UTF-32"},
};

TEST(MaterialLibraryCheck, RefusesMaterialStatementsBeforeTheFirstMaterial) {
  for (const LibraryText& t : libraryTexts) {
    const std::string why = whyMaterialLibraryRefused(t.text);
    if (*t.refused == '\0') {
      EXPECT_EQ(why, "") << testing::PrintToString(std::string(t.text));
    } else {
      EXPECT_NE(why.find(t.refused), std::string::npos) << testing::PrintToString(std::string(t.text)) << ": " << why;
    }
  }
}

// The importer's OBJ reader takes a texture or anisotropy statement before any `newmtl` in a
// material library as one of a material that does not exist and crashes. Such a library is refused (the mesh still
// imports without it), and so is an OBJ file that holds such a statement, since the reader may read
// the OBJ file itself as its library (by naming it, or by falling back to the mesh's own name).
struct LibraryCase {
  const char* name;
  const char* obj;      // before the triangle
  const char* library;  // other.mtl, or nothing
  bool imports;
  const char* said;  // a part of what is said, with {obj} and {mtl} for the two paths; "" for nothing
};

const LibraryCase libraryCases[] = {
    {"texture before newmtl", "mtllib other.mtl\n", "map_Kd red.png\n# a comment of some length\n", true,
     "cannot read material library {mtl} of mesh {obj}: line 1: map_Kd comes before any newmtl"},
    {"bump after comments", "mtllib other.mtl\n", "# made by hand\n\n  bump b.png\nnewmtl a\n", true,
     "{mtl} of mesh {obj}: line 3: bump comes before any newmtl"},
    {"indented first newmtl", "mtllib other.mtl\n", "  newmtl a\nmap_Kd red.png\n# a comment\n", true,
     "line 2: map_Kd comes before any newmtl"},
    {"texture after newmtl", "mtllib other.mtl\n", "newmtl a\nKd 1 0 0\nmap_Kd red.png\n", true, ""},
    {"the file the fuzzer found", "mtllib other.mtl\nmap_Kd red.png\n", "mtllib other.mtl\nmap_Kd red.png\n", false,
     "cannot read mesh {obj}: line 2: map_Kd comes before any newmtl"},
    {"an OBJ naming itself", "mtllib mesh.obj\nmap_Ks red.png\n", nullptr, false,
     "cannot read mesh {obj}: line 2: map_Ks comes before any newmtl"},
    {"anisotropy before newmtl", "mtllib other.mtl\n", "# a comment line\na 1\n", true,
     "cannot read material library {mtl} of mesh {obj}: line 2: a comes before any newmtl"},
    {"anisotropy without a value", "mtllib other.mtl\n", "# a comment line\n  a\nnewmtl m\n", true,
     "line 2: a comes before any newmtl"},
    {"anisotropy after newmtl", "mtllib other.mtl\n", "newmtl m\na 0.5\n", true, ""},
};

std::string withPaths(std::string text, const std::string& obj, const std::string& mtl) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{obj}", obj}, {"{mtl}", mtl}}) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

TEST(MeshImport, MaterialStatementsBeforeAnyMaterialAreRefused) {
  for (const LibraryCase& c : libraryCases) {
    TempFolder folder;
    const std::string mtl = c.library ? folder.write("other.mtl", c.library) : folder.path("other.mtl");
    const std::string obj = folder.write("mesh.obj", std::string(c.obj) + "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
    testing::internal::CaptureStderr();
    const auto mesh = importMeshData(obj);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mesh.has_value(), c.imports) << c.name;
    if (mesh) {
      EXPECT_EQ(mesh->indices.size(), 3u) << c.name;
    }
    if (*c.said == '\0') {
      EXPECT_EQ(said.find("cannot read"), std::string::npos) << c.name << ": " << said;
    } else {
      EXPECT_NE(said.find(withPaths(c.said, obj, mtl)), std::string::npos) << c.name << ": " << said;
    }
  }
}

struct PlyHeader {
  std::string_view text;
  bool read;
};

const PlyHeader plyHeaders[] = {
    {"ply\nformat ascii 1.0\nend_header\n", true},
    {"ply\r\nformat ascii 1.0\r\nend_header\r\n", true},
    {"ply\nformat ascii 1.0\n \tend_header x\n", true},
    {"ply\nformat ascii 1.0\nend_header", true},  // the end of the file ends the line
    {"ply\nformat binary_little_endian 1.0\nend_header\n\0\0\x80\x3f"sv, true},
    {"ply\nformat ascii", false},
    {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n", false},
    {"ply\nformat ascii 1.0\ncomment end_header\n", false},
    {"ply\nformat ascii 1.0\nend_headerx\n", false},
    {"ply\nformat ascii 1.0\nEND_HEADER\n", false},
    {"ply\nformat ascii 1.0\n\0end_header\n"sv, false},
    {"ply\nformat ascii 1.0\n\rend_header\n", false},  // the reader hangs on this one
    {"ply\nformat ascii 1.0\nend_header\v\n", false},
};

TEST(PlyHeaderCheck, RefusesHeadersWithoutAnEnd) {
  for (const PlyHeader& h : plyHeaders) {
    EXPECT_EQ(whyPlyHeaderRefused(h.text).empty(), h.read) << testing::PrintToString(std::string(h.text));
  }
}

// The importer's PLY reader never returns from a file whose header has no end. Such a file is
// refused, by whatever name the reader gets it; a whole file still imports.
TEST(MeshImport, PlyFilesCutShortInTheirHeaderAreRefused) {
  const std::string triangle =
      "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n1 1 0\n3 0 1 2\n";
  const std::string cutShort = triangle.substr(0, triangle.find("end_header"));
  struct {
    const char* name;
    const std::string& text;
    bool imports;
  } const cases[] = {
      {"triangle.ply", triangle, true},
      {"cut.ply", cutShort, false},
      {"cut.dat", cutShort, false},  // the reader is chosen by the file's first bytes
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.write(c.name, c.text);
    testing::internal::CaptureStderr();
    const auto mesh = importMeshData(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mesh.has_value(), c.imports) << c.name;
    if (!c.imports) {
      EXPECT_NE(said.find("cannot read mesh " + path + ": no line begins with end_header"), std::string::npos)
          << c.name << ": " << said;
    }
  }
}

struct StatedVertices {
  std::string_view text;
  bool refused;  // with a limit of 3 vertices
};

const StatedVertices objTexts[] = {
    {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", false},
    {"v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n", true},
    {"v 0 0 0\r\n  v 1 0 0\r\n\tv 0 1 0\r\nv\t1 1 0", true},  // indented, tab-separated, no last line end
    {"v 0 0 0\nvt 0 0\nvn 0 0 1\nvp 1\n# v 1 1 1\nv 1 0 0\nv 0 1 0\nvx 1\n", false},
    {"", false},
};

const StatedVertices plyTexts[] = {
    {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nend_header\n", false},
    {"ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nend_header\n", true},
    {"ply\nformat binary_little_endian 1.0\n  element\t vertex   4\r\nend_header\n", true},
    {"ply\nelement vertex 99999999999999999999999999\nend_header\n", true},  // beyond any count
    {"ply\nelement face 100\nelement vertexes 100\nend_header\n", false},
    {"ply\nend_header\nelement vertex 9\n", false},  // data, not header
};

TEST(MeshVertexCount, RefusesFilesThatStateMoreVerticesThanTheLimit) {
  for (const StatedVertices& t : objTexts) {
    EXPECT_EQ(!whyObjVertexCountRefused(t.text, 3).empty(), t.refused) << testing::PrintToString(std::string(t.text));
  }
  for (const StatedVertices& t : plyTexts) {
    EXPECT_EQ(!whyPlyVertexCountRefused(t.text, 3).empty(), t.refused) << testing::PrintToString(std::string(t.text));
  }
}

// A mesh file stating more vertices than 16-bit indices can address is refused before it is
// parsed (an OBJ file of ten million positions took the importer most of a minute), by whatever
// name the reader gets it; the reason names the count.
TEST(MeshImport, FilesStatingTooManyVerticesAreRefusedBeforeTheyAreRead) {
  std::string positions;
  for (int i = 0; i <= 65536; ++i) positions += "v 0 0 " + std::to_string(i) + "\n";
  const std::string plyHeader =
      "ply\nformat ascii 1.0\nelement vertex 100000000\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n1 1 0\n3 0 1 2\n";
  struct {
    const char* name;
    std::string text;
    const char* said;
  } const cases[] = {
      {"positions.obj", positions + "f 1 2 3\n",
       "it has more than 65536 vertex positions (v lines), more than the 65536 vertices 16-bit indices can address"},
      {"claims.ply", plyHeader, "its header states 100000000 vertices, more than the 65536 vertices"},
      {"claims.dat", plyHeader, "its header states 100000000 vertices"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.write(c.name, c.text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(importMeshData(path).has_value()) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read mesh " + path + ": " + c.said), std::string::npos) << c.name << ": " << said;
  }
  TempFolder folder;
  positions.resize(positions.rfind("v "));  // 65536 positions are allowed
  EXPECT_TRUE(importMeshData(folder.write("most.obj", positions + "f 1 2 3\n")).has_value());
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
