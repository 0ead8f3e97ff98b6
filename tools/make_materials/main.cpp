// Writes the demo's mesh materials into <folder>/textures: for each material an albedo, an
// attribute and a normal map (texture slots 0, 1 and 2 of the geometry effects), each a square
// tile that repeats seamlessly. The output is the same on every run.
//
// Channels, as docs/shading.md describes them:
//   *_albedo.png  rgb: albedo, sRGB-encoded (decoded to linear by the shader); a: opaque, unused
//   *_attr.png    r: specular mask, g: emission mask, b: glossiness mask (all linear); a: unused
//   *_normal.png  rgb = n * 0.5 + 0.5 of a tangent-space normal: r along u (the mesh tangent),
//                 g along v, that is down the image (the mesh bitangent), b out of the surface
//
//   file               size  contents (attribute map: r specular / g emission / b glossiness)
//   tiles_albedo.png   512   4 x 4 flagstones in warm greys, mottled; dark grout
//   tiles_attr.png     512   stone 0.3..0.6 / 0 / 0.45..0.65; grout 0.08 / 0 / 0.15
//   tiles_normal.png   512   bevelled flagstone edges, grout lines sunk, faint unevenness
//   stone_albedo.png   256   sandstone blocks, 4 courses of 2, every other course shifted by half
//   stone_attr.png     256   block 0.15 / 0 / 0.2; mortar 0.05 / 0 / 0.1
//   stone_normal.png   256   bevelled block edges, sunk mortar joints, rough grain
//   marble_albedo.png  256   warm white with grey-green veins
//   marble_attr.png    256   0.9 / 0 / 0.85 (0.7 in the veins)
//   marble_normal.png  256   nearly flat: the veins lie a little lower
//   metal_albedo.png   256   brushed steel, 2 x 2 panels with dark seams
//   metal_attr.png     256   panel 0.95 / 0 / 0.6..0.8 (along the brushing); seams 0.3 / 0 / 0.3
//   metal_normal.png   256   grooved seams, a domed rivet near each panel corner, brushing streaks along u
//   glow_albedo.png    256   dark glassy panel with cyan lines (quarter circles in 8 x 8 cells) and dots
//   glow_attr.png      256   panel 0.7 / 0 / 0.75; lines and dots 0.3 / 1 / 0.4: the lines glow
//   glow_normal.png    256   the lines stand out as low ridges
//   chrome_albedo.png  256   flat light grey (0.80, 0.80, 0.82)
//   chrome_attr.png    256   1 / 0 / 1 everywhere: fully specular and glossy, no glow
//   chrome_normal.png  256   flat (128, 128, 255)
#include <cstdio>
#include <filesystem>
#include <string>

#include "materials.h"

namespace {

using namespace glowmere::tools;

struct Output {
  const char* name;
  MaterialImages (*build)(int size);
  int size;
};

const Output outputs[] = {
    {"tiles", groundTiles, 512}, {"stone", stoneBlocks, 256}, {"marble", marble, 256},
    {"metal", brushedMetal, 256}, {"glow", glowCircuit, 256}, {"chrome", chrome, 256},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>   (writes <folder>/textures/*_albedo.png, *_attr.png, *_normal.png)\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "textures";
  std::filesystem::create_directories(folder);
  for (const Output& output : outputs) {
    const MaterialImages images = output.build(output.size);
    const std::pair<const char*, const Image*> files[] = {
        {"_albedo.png", &images.albedo}, {"_attr.png", &images.attributes}, {"_normal.png", &images.normals}};
    for (const auto& [suffix, image] : files) {
      const std::string path = (folder / (std::string(output.name) + suffix)).string();
      if (!image->writePng(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
