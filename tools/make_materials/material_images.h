#pragma once

#include <functional>

#include "texture_image.h"

namespace glowmere::tools {

// Everything one texel of a mesh material holds, before it is split into the three images.
struct SurfaceTexel {
  double red = 0, green = 0, blue = 0;  // albedo, sRGB-encoded, 0..1
  double specular = 0;                  // attribute map red: specular mask
  double emission = 0;                  // attribute map green: emission mask
  double gloss = 0;                     // attribute map blue: glossiness mask
  double height = 0;                    // relief in texels, turned into the normal map
};

// The three textures of a mesh material: slot 0, 1 and 2 of the geometry effects.
struct MaterialImages {
  Image albedo;
  Image attributes;
  Image normals;
};

// Samples `surfaceAt` at the centre of each texel of a size x size tile ((u, v) in 0..1, v down
// the image) and splits it into albedo, attribute and normal map. The normal map is the slope of
// the height field, wrapped at the edges so that the tile repeats: in tangent space x runs along
// u (the mesh tangent), y along v (the mesh bitangent) and z out of the surface; stored as
// n * 0.5 + 0.5.
MaterialImages renderMaterial(int size, const std::function<SurfaceTexel(double u, double v)>& surfaceAt);

}  // namespace glowmere::tools
