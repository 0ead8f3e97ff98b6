// Writes the textures the frame passes read into <folder>/textures: the glow blur kernel, the
// water's ripple normal map and distortion map, the three lens-flare images and the ambient
// glow's random texture. The output is the same on every run.
//
//   gaussKernel3.png  13 x 1: red = Gaussian weights (deviation 3 texels), tap i at offset i - 6
//   w_normalmap.png   256 x 256, tiling: tangent-space ripple normals, rgb = n * 0.5 + 0.5
//   w_distortion1.png 128 x 128, tiling: smooth offsets in r and g around 0.5
//   halo.png          128 x 128: a soft coloured ring on black
//   bloom.png         128 x 128: a soft round glow on black
//   sun.png           128 x 128: a bright disc with a corona and rays on black
//   ssaoRndTex.png    64 x 64: uniform random rgb
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "texture_image.h"

namespace {

using glowmere::tools::Image;

constexpr double pi = 3.14159265358979323846;

Image gaussKernel() {
  Image image(13, 1);
  for (int i = 0; i < 13; ++i) {
    const double x = i - 6;
    image.set(i, 0, std::exp(-x * x / (2.0 * 9.0)), 0, 0);
  }
  return image;
}

// A height field of a few sine waves with whole numbers of periods across the tile, so it repeats.
double rippleHeight(double u, double v) {
  struct Wave {
    int fu, fv;
    double amplitude, phase;
  };
  static constexpr Wave waves[] = {{3, 1, 0.5, 0.3}, {-2, 4, 0.35, 1.7}, {5, -3, 0.2, 2.9}, {1, 7, 0.12, 0.8},
                                   {-7, -2, 0.08, 4.1}, {9, 5, 0.05, 5.3}};
  double h = 0.0;
  for (const Wave& w : waves) h += w.amplitude * std::sin(2.0 * pi * (w.fu * u + w.fv * v) + w.phase);
  return h;
}

Image waterNormals() {
  const int size = 256;
  Image image(size, size);
  const double step = 1.0 / size;
  const double strength = 0.025;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = x * step;
      const double v = y * step;
      const double du = (rippleHeight(u + step, v) - rippleHeight(u - step, v)) / (2.0 * step);
      const double dv = (rippleHeight(u, v + step) - rippleHeight(u, v - step)) / (2.0 * step);
      double nx = -du * strength, ny = -dv * strength, nz = 1.0;
      const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= length;
      ny /= length;
      nz /= length;
      image.set(x, y, nx * 0.5 + 0.5, ny * 0.5 + 0.5, nz * 0.5 + 0.5);
    }
  }
  return image;
}

Image waterDistortion() {
  const int size = 128;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size;
      const double v = static_cast<double>(y) / size;
      const double r = 0.5 + 0.25 * std::sin(2 * pi * (2 * u + v)) + 0.15 * std::sin(2 * pi * (5 * v - 3 * u) + 1.0);
      const double g = 0.5 + 0.25 * std::cos(2 * pi * (u - 2 * v)) + 0.15 * std::sin(2 * pi * (4 * u + 3 * v) + 2.0);
      image.set(x, y, r, g, 0.5);
    }
  }
  return image;
}

// Distance from the centre of a size x size image, 0 at the centre and 1 at the edge's middle.
double radiusAt(int x, int y, int size) {
  const double half = size / 2.0;
  const double dx = (x + 0.5 - half) / half;
  const double dy = (y + 0.5 - half) / half;
  return std::sqrt(dx * dx + dy * dy);
}

double smoothFalloff(double t) {
  if (t <= 0.0) return 1.0;
  if (t >= 1.0) return 0.0;
  return 1.0 - t * t * (3.0 - 2.0 * t);
}

Image halo() {
  const int size = 128;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double r = radiusAt(x, y, size);
      const double ring = std::exp(-std::pow((r - 0.75) / 0.08, 2.0));
      // A faint rainbow across the ring: red outside, blue inside.
      const double t = std::clamp((r - 0.6) / 0.3, 0.0, 1.0);
      image.set(x, y, ring * (0.4 + 0.6 * t), ring * 0.7, ring * (1.0 - 0.6 * t));
    }
  }
  return image;
}

Image bloom() {
  const int size = 128;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double glow = std::pow(smoothFalloff(radiusAt(x, y, size)), 2.0);
      image.set(x, y, glow, glow * 0.9, glow * 0.75);
    }
  }
  return image;
}

Image sun() {
  const int size = 128;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double r = radiusAt(x, y, size);
      const double angle = std::atan2(y + 0.5 - size / 2.0, x + 0.5 - size / 2.0);
      const double disc = smoothFalloff((r - 0.18) / 0.06);
      const double corona = 0.6 * std::exp(-r * 5.0);
      const double rays = 0.35 * std::pow(std::fabs(std::cos(angle * 6.0)), 24.0) * smoothFalloff(r);
      const double light = std::min(1.0, disc + corona + rays);
      image.set(x, y, light, light * 0.95, light * 0.8);
    }
  }
  return image;
}

Image randomTexture() {
  const int size = 64;
  Image image(size, size);
  uint32_t state = 0x2545F491u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / 16777215.0;
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double r = next();
      const double g = next();
      const double b = next();
      image.set(x, y, r, g, b);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>   (writes <folder>/textures/*.png)\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "textures";
  std::filesystem::create_directories(folder);
  struct Output {
    const char* name;
    Image image;
  };
  const Output outputs[] = {
      {"gaussKernel3.png", gaussKernel()}, {"w_normalmap.png", waterNormals()}, {"w_distortion1.png", waterDistortion()},
      {"halo.png", halo()},                {"bloom.png", bloom()},              {"sun.png", sun()},
      {"ssaoRndTex.png", randomTexture()},
  };
  for (const Output& output : outputs) {
    const std::string path = (folder / output.name).string();
    if (!output.image.writePng(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
