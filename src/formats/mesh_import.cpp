#include "formats/mesh_import.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "formats/material_library_check.h"
#include "formats/mesh_vertex_count.h"
#include "formats/ply_header_check.h"
#include "platform/os/debug_output.h"
#include "platform/os/regular_file.h"

namespace glowmere {

namespace {

// CalcTangentSpace | JoinIdenticalVertices | Triangulate | SplitLargeMeshes | SortByPType | FlipUVs
constexpr unsigned importFlags = 8421515;
static_assert(importFlags == (aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                              aiProcess_SplitLargeMeshes | aiProcess_SortByPType | aiProcess_FlipUVs));

// The scene a reader makes is validated before the steps above run, and refused when it is
// inconsistent: the steps assert on what a broken file can leave behind (an OFF file with fewer
// faces than its header states leaves faces without indices, on which triangulation aborts the
// process).
constexpr unsigned readFlags = importFlags | aiProcess_ValidateDataStructure;

constexpr unsigned maxIndexableVertices = 65536;

// The beginning of a mesh file on which its vertices are counted first: 65537 vertex lines of an
// OBJ file take about 2 MiB.
constexpr std::size_t vertexCountBytes = std::size_t{4} << 20;

std::string whyObjRefused(std::string_view text) { return whyObjVertexCountRefused(text, maxIndexableVertices); }
std::string whyPlyRefused(std::string_view text) { return whyPlyVertexCountRefused(text, maxIndexableVertices); }

// The importer's file access: the mesh file and every file it names (an OBJ file's material
// library, for one) are opened only when they are regular files within the asset limit, so a
// mesh that names a device or a FIFO cannot make the import wait or grow for ever. What the OBJ
// reader opens is read here first and checked as a material library (the reader may take any of
// its files for one: a library is found by the name an OBJ file gives, or by the mesh's own name
// with "mtl" for "obj"), so that a library the reader would crash on is refused before it sees it.
// What the PLY reader opens is read first as well and refused when its header has no end, on which
// the reader would never stop. An OBJ or PLY mesh file that states more vertices than a mesh may
// have is refused before the reader parses it (mesh_vertex_count.h).
class RegularFileSystem final : public Assimp::DefaultIOSystem {
 public:
  explicit RegularFileSystem(const Assimp::Importer& importer) : importer_(importer) {}

  // The mesh file being imported, named when a file it names is refused.
  void setMeshPath(const std::string& path) { meshPath_ = path; }

  bool Exists(const char* file) const override {
    return file != nullptr && os::whyNotReadable(file, os::maxAssetFileBytes).empty();
  }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    if (file == nullptr) return nullptr;
    // Only reading is allowed: an import never writes files.
    if (mode == nullptr || std::string_view(mode).find_first_of("wa+") != std::string_view::npos) return nullptr;
    if (!Exists(file)) return nullptr;
    const ReaderChecks checks = checksOfReader();
    if (checks.anyFile == nullptr) return DefaultIOSystem::Open(file, mode);
    const bool meshFile = file == meshPath_;
    std::string contents;
    // The vertices a mesh file states are counted on its beginning first: a file that states too
    // many there is refused without being read whole.
    std::string why = meshFile ? os::readRegularFileStart(file, os::maxAssetFileBytes, vertexCountBytes, contents) : "";
    if (why.empty() && meshFile) why = checks.meshFile(contents);
    if (why.empty()) why = os::readRegularFile(file, os::maxAssetFileBytes, contents);
    if (why.empty()) why = checks.anyFile(contents);
    if (why.empty() && meshFile) why = checks.meshFile(contents);
    if (!why.empty()) {
      const std::string what = file == meshPath_ ? "mesh " + meshPath_ : "material library " + std::string(file) +
                                                                             " of mesh " + meshPath_;
      os::debugOutput("cannot read " + what + ": " + why + "\n");
      return nullptr;
    }
    // The stream owns a copy of the bytes that were checked, so the file cannot change in between.
    auto* bytes = new uint8_t[contents.size()];
    std::memcpy(bytes, contents.data(), contents.size());
    return new Assimp::MemoryIOStream(bytes, contents.size(), true);
  }

 private:
  // The checks of what the reader handling the file being imported opens, if it has them: one of
  // every file it opens, and one of the mesh file itself (the vertices it states). The importer
  // records the index of the reader it chose ("importerIndex") before that reader opens any file.
  using TextCheck = std::string (*)(std::string_view);
  struct ReaderChecks {
    TextCheck anyFile = nullptr;
    TextCheck meshFile = nullptr;
  };
  ReaderChecks checksOfReader() const {
    const int index = importer_.GetPropertyInteger("importerIndex", -1);
    if (index < 0) return {};
    const auto reader = static_cast<std::size_t>(index);
    if (reader == importer_.GetImporterIndex("obj")) return {whyMaterialLibraryRefused, whyObjRefused};
    if (reader == importer_.GetImporterIndex("ply")) return {whyPlyHeaderRefused, whyPlyRefused};
    return {};
  }

  const Assimp::Importer& importer_;
  std::string meshPath_;
};

// One importer for the whole process; each import replaces the scene of the one before.
struct MeshImporter {
  MeshImporter() : files(new RegularFileSystem(importer)) {
    importer.SetIOHandler(files);  // the importer owns it
  }
  Assimp::Importer importer;
  RegularFileSystem* files;
  std::mutex inUse;
};

MeshImporter& meshImporter() {
  static MeshImporter made;
  return made;
}

void copy3(float* out, const aiVector3D* values, unsigned i) {
  if (values == nullptr) return;  // missing attributes stay zero
  out[0] = values[i].x;
  out[1] = values[i].y;
  out[2] = values[i].z;
}

}  // namespace

std::optional<MeshData> importMeshData(const std::string& path) {
  // Refused before the importer sees it, so that the reason can be told.
  const std::string why = os::whyNotReadable(path, os::maxAssetFileBytes);
  if (!why.empty()) {
    os::debugOutput("cannot read mesh " + path + ": " + why + "\n");
    return std::nullopt;
  }
  MeshImporter& importer = meshImporter();
  // One importer serves the process; imports done ahead on another thread take turns with it.
  const std::lock_guard<std::mutex> turn(importer.inUse);
  importer.files->setMeshPath(path);
  const aiScene* scene = importer.importer.ReadFile(path, readFlags);
  if (scene == nullptr) {
    os::debugOutput("cannot read mesh " + path + ": " + importer.importer.GetErrorString() + "\n");
    return std::nullopt;
  }
  if (scene->mMeshes == nullptr || scene->mNumMeshes == 0) return std::nullopt;
  const aiMesh& mesh = *scene->mMeshes[0];
  if (mesh.mNumVertices > maxIndexableVertices) {
    os::debugOutput("mesh " + path + " has more vertices than 16-bit indices can address\n");
    return std::nullopt;
  }

  MeshData data;
  data.vertices.resize(mesh.mNumVertices);
  BoxFromOrigin box;
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    MeshVertex& v = data.vertices[i];
    v = MeshVertex{};
    copy3(v.position, mesh.mVertices, i);
    v.position[3] = 1.0f;
    copy3(v.normal, mesh.mNormals, i);
    if (mesh.mTextureCoords[0] != nullptr) {
      v.texCoord[0] = mesh.mTextureCoords[0][i].x;
      v.texCoord[1] = mesh.mTextureCoords[0][i].y;
    }
    copy3(v.tangent, mesh.mTangents, i);
    copy3(v.bitangent, mesh.mBitangents, i);
    box.add({v.position[0], v.position[1], v.position[2]});
  }
  // Only triangles are drawn; points and lines of a mixed mesh are left out.
  data.indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * 3);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3) continue;
    for (unsigned k = 0; k < 3; ++k) data.indices.push_back(static_cast<uint16_t>(face.mIndices[k] & 0xFFFF));
  }
  if (data.indices.empty()) {
    os::debugOutput("mesh " + path + " has no triangles\n");
    return std::nullopt;
  }
  data.bounds = boundingVolumeFromBox(box.minimum, box.maximum);
  return data;
}

}  // namespace glowmere
