// Any bytes as a mesh file, imported through the engine's mesh import. The first byte, modulo 5,
// picks the file's name ending ("2" obj, "3" ply, "4" stl, "5" off, "6" an unknown one): a known
// ending sends the bytes to that format's reader, an unknown one lets the importer choose a reader
// by the content. A second file, "other.mtl", holds the same bytes, so
// that what a mesh names (an OBJ file's material library, for one) is read too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/mesh_import.h"
#include "fuzz_support.h"

using namespace glowmere;

namespace {

constexpr std::string_view endings[] = {"obj", "ply", "stl", "off", "mesh"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view ending = endings[data[0] % std::size(endings)];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = "input." + std::string(ending);
  fuzz::writeFile(path, bytes);
  fuzz::writeFile("other.mtl", bytes);
  const auto mesh = importMeshData(path);
  if (mesh) {
    // Every index the import hands on names one of its vertices.
    for (uint16_t index : mesh->indices) {
      if (index >= mesh->vertices.size()) __builtin_trap();
    }
  }
  return 0;
}
