// Writes the demo's meshes into <folder>/meshes as Wavefront OBJ files: triangles with positions,
// normals and texture coordinates, the same bytes on every run. Units are the scene's; y is up.
//
//   ground.obj          200 x 200 plane at y = 0 about the origin, facing up; texture every 8 units
//   column.obj          column 5.8 high on the origin: plinth, base, fluted shaft, capital, slab
//   arch.obj            gate 6 wide, 6 high, 1.2 deep on the origin; round-headed opening along z
//   stairs.obj          six steps 4 wide from z = 0 (first riser, facing -z) up to a landing 1.5 high
//   plinth.obj          three square tiers (6, 4.6, 3.2 wide) 1.2 high in all, on the origin
//   torus.obj           torus about the y axis: ring radius 1.5, tube radius 0.5
//   geodesic_sphere.obj faceted geodesic sphere of radius 1.5 (320 flat triangles)
//   twisted_bar.obj     square bar 1.2 thick and 4 high on the origin, turning a quarter turn
//   knot.obj            trefoil knot tube (radius 0.3), about 5 wide and 1.8 high, about the origin
//   cube_ring.obj       twelve tumbling cubes (edge 0.6) on a ring of radius 2.5 about the y axis
//   sphere.obj          smooth sphere of radius 1 (64 x 32 steps), for a reflecting probe
//   disc.obj            disc of radius 0.5 and thickness 0.06, faces up and down, for light markers
//
// Every triangle faces the way its vertex normals point (counter-clockwise seen from outside in the
// right-handed sense, as OBJ files are wound); the program draws them from outside as they are.
// Texture coordinates have their origin at the image's top-left (the file stores v as 1 - v).
#include <cstdio>
#include <filesystem>
#include <string>

#include "abstract_shapes.h"
#include "architecture.h"
#include "obj_writer.h"

namespace {

using namespace glowmere::tools;

struct Output {
  const char* name;
  Mesh (*build)();
  const char* description;
};

const Output outputs[] = {
    {"ground.obj", ground, "200 x 200 ground plane at y = 0, centred on the origin, facing up"},
    {"column.obj", column, "column 5.8 units tall standing on the origin"},
    {"arch.obj", arch, "gate 6 wide, 6 high, 1.2 deep, standing on the origin, opening along z"},
    {"stairs.obj", stairs, "six steps 4 wide rising along +z from z = 0 to a landing 1.5 high"},
    {"plinth.obj", plinth, "three square tiers 1.2 high in all, standing on the origin"},
    {"torus.obj", torus, "torus about the y axis, ring radius 1.5, tube radius 0.5"},
    {"geodesic_sphere.obj", geodesicSphere, "faceted geodesic sphere of radius 1.5 about the origin"},
    {"twisted_bar.obj", twistedBar, "square bar 1.2 thick, 4 high, turning a quarter turn, on the origin"},
    {"knot.obj", knot, "trefoil knot tube about the origin"},
    {"cube_ring.obj", cubeRing, "twelve cubes on a ring of radius 2.5 about the y axis"},
    {"sphere.obj", sphere, "smooth sphere of radius 1 about the origin"},
    {"disc.obj", disc, "disc of radius 0.5, 0.06 thick, centred on the origin, facing up and down"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>   (writes <folder>/meshes/*.obj)\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "meshes";
  std::filesystem::create_directories(folder);
  for (const Output& output : outputs) {
    const std::string path = (folder / output.name).string();
    const std::string comment = std::string(output.name) + ": " + output.description + "\nWritten by make_meshes.";
    if (!writeObj(path, output.build(), comment)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
