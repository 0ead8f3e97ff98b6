/*
 * Samples a surface function at each texel centre, writing albedo and attributes directly while
 * keeping heights aside. A second pass then turns the heights into a normal map using wrapped
 * central differences.
 */
#include "material_images.h"

#include <cmath>
#include <vector>

namespace glowmere::tools {

MaterialImages renderMaterial(int size, const std::function<SurfaceTexel(double u, double v)>& surfaceAt) {
  MaterialImages images{Image(size, size), Image(size, size), Image(size, size)};
  std::vector<double> heights(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The texel centre: for size 256, x = 0 gives u = 0.5/256.
      const SurfaceTexel t = surfaceAt((x + 0.5) / size, (y + 0.5) / size);
      images.albedo.set(x, y, t.red, t.green, t.blue);
      images.attributes.set(x, y, t.specular, t.emission, t.gloss);
      heights[static_cast<std::size_t>(y) * size + x] = t.height;
    }
  }
  const auto height = [&](int x, int y) {
    // Indices wrap around, so -1 reads size-1 and size reads 0. This makes the normals at the
    // edges match the opposite edge.
    return heights[static_cast<std::size_t>((y + size) % size) * size + (x + size) % size];
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Central differences over two texels; heights are in texels, so this is the slope per
      // texel.
      const double dx = (height(x + 1, y) - height(x - 1, y)) / 2;
      const double dy = (height(x, y + 1) - height(x, y - 1)) / 2;
      const double length = std::sqrt(dx * dx + dy * dy + 1);
      // The normal is (-dx, -dy, 1) normalised and mapped to 0..1. Flat gives (0.5, 0.5, 1). dx =
      // 1 gives length √2 and red 0.5 - 0.354 ≈ 0.146.
      images.normals.set(x, y, 0.5 - 0.5 * dx / length, 0.5 - 0.5 * dy / length, 0.5 + 0.5 / length);
    }
  }
  return images;
}

}  // namespace glowmere::tools
