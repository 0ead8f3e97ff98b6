/*
 * Six material generators, each a closure over (u, v) handed to renderMaterial. Tiles, stone,
 * metal and glow divide the tile into cells. Each of those derives a 0..1 "top" value from the
 * texel distance to the cell edge, or from the distance to the circuit lines, through smoothstep.
 * That value blends between joint and face values for colour, masks and height, so raised faces
 * and sunk joints share one control. Per-cell variation comes from latticeRandom on cell
 * coordinates, and texture from tiling noise with the tile's periods, so every map repeats
 * seamlessly.
 */
#include "materials.h"

#include <algorithm>
#include <cmath>

#include "tiling_noise.h"

namespace glowmere::tools {

namespace {

struct Colour {
  double r, g, b;
};

Colour operator*(Colour c, double s) { return {c.r * s, c.g * s, c.b * s}; }

// t = 0 gives a and t = 1 gives b; t is not clamped.
Colour mix(Colour a, Colour b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double mix(double a, double b, double t) { return a + (b - a) * t; }

double smoothstep(double edge0, double edge1, double x) {
  // Clamped to 0..1, then eased. Example: edges 1.5 and 4.5 with x = 3 give t = 0.5 and a result
  // of 0.5.
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A modulo that stays non-negative: wrap(-1, 2) = 1 and wrap(3, 2) = 1.
int wrap(int i, int period) { return ((i % period) + period) % period; }

SurfaceTexel texel(Colour albedo, double specular, double emission, double gloss, double height) {
  return {albedo.r, albedo.g, albedo.b, specular, emission, gloss, height};
}

// Distance in texels from a point of a rectangular cell to the cell's nearest edge; (lx, ly) in
// 0..1 inside a cell of width x height texels.
double edgeDistance(double lx, double ly, double width, double height) {
  // Example: lx = 0.1 in a 128-texel-wide cell is 12.8 texels from the left edge.
  return std::min(std::min(lx, 1 - lx) * width, std::min(ly, 1 - ly) * height);
}

}  // namespace

MaterialImages groundTiles(int size) {
  constexpr int across = 4;
  // For example, 512 texels across four tiles gives 128 texels per tile.
  const double tileTexels = static_cast<double>(size) / across;
  const Colour palette[4] = {{0.62, 0.58, 0.52}, {0.55, 0.53, 0.50}, {0.67, 0.62, 0.55}, {0.50, 0.49, 0.47}};
  const Colour grout{0.24, 0.23, 0.21};
  return renderMaterial(size, [&](double u, double v) {
    const double x = u * across, y = v * across;
    const int tx = static_cast<int>(x), ty = static_cast<int>(y);
    // top is 0 in the grout within 1.5 texels of a tile edge and 1 on the stone beyond 4.5 texels.
    const double top = smoothstep(1.5, 4.5, edgeDistance(x - tx, y - ty, tileTexels, tileTexels));
    const double pick = latticeRandom(tx, ty, 11);
    const double mottle = tilingFbm(u, v, 8, 8, 5, 21);
    const double grain = tilingNoise(u, v, 96, 96, 23);
    // The modulo keeps the palette index within 0..3 when the product reaches 4.
    const Colour stone = palette[static_cast<int>(pick * 4) % 4] * (1 + 0.08 * mottle + 0.03 * grain);
    // Stone faces stand 2.5 texels above the grout, with mottle added on top as unevenness.
    return texel(mix(grout * (1 + 0.1 * grain), stone, top), mix(0.08, 0.45 + 0.15 * mottle, top), 0,
                 mix(0.15, 0.55 + 0.1 * mottle, top), top * 2.5 + 0.6 * mottle);
  });
}

MaterialImages stoneBlocks(int size) {
  constexpr int courses = 4, blocksPerCourse = 2;
  const double courseTexels = static_cast<double>(size) / courses;
  const double blockTexels = static_cast<double>(size) / blocksPerCourse;
  const Colour sandstone[3] = {{0.74, 0.66, 0.52}, {0.66, 0.58, 0.46}, {0.72, 0.59, 0.46}};
  const Colour mortar{0.55, 0.52, 0.47};
  return renderMaterial(size, [&](double u, double v) {
    const double y = v * courses;
    const int course = static_cast<int>(y);
    // Odd courses shift by half a block, so x runs up to 2.5 and block can be 0, 1 or 2.
    const double x = u * blocksPerCourse + (course % 2 == 1 ? 0.5 : 0.0);
    const int block = static_cast<int>(std::floor(x));
    const double top = smoothstep(2.0, 6.0, edgeDistance(x - block, y - course, blockTexels, courseTexels));
    // Wrapping makes block 2 of a shifted course share block 0's tone, because it is the same
    // block carried across the tile's edge.
    const double tone = latticeRandom(wrap(block, blocksPerCourse), course, 31);
    const double grain = tilingFbm(u, v, 16, 16, 4, 33);
    // Three stripes per course, bent by the grain.
    const double strata = std::sin(2 * 3.14159265358979323846 * (y * 3 + 0.6 * grain));
    const Colour stone = sandstone[static_cast<int>(tone * 3) % 3] * (1 + 0.12 * grain + 0.03 * strata);
    return texel(mix(mortar * (1 + 0.05 * grain), stone, top), mix(0.05, 0.15, top), 0, mix(0.1, 0.2, top),
                 top * 3 + 1.5 * grain + 0.15 * strata * top);
  });
}

MaterialImages marble(int size) {
  const double pi = 3.14159265358979323846;
  const Colour base{0.93, 0.92, 0.89};
  const Colour veinColour{0.42, 0.45, 0.44};
  return renderMaterial(size, [&](double u, double v) {
    // Whole numbers of u and v in each phase keep the veins continuous across the tile's edges.
    const double turbulence = tilingFbm(u, v, 4, 4, 6, 41);
    // Raising 1 - |sin| to the 10th power leaves narrow peaks where the sine crosses zero. The
    // whole-number coefficients on u and v keep the phase continuous across the tile's edges.
    const double vein = std::pow(1 - std::fabs(std::sin(pi * (2 * u + v + 1.2 * turbulence))), 10);
    const double thin = 0.6 * std::pow(1 - std::fabs(std::sin(pi * (u - 3 * v + 2.0 * tilingFbm(u, v, 8, 8, 5, 43)))), 30);
    const double cloud = tilingFbm(u, v, 3, 3, 4, 45);
    const double amount = std::clamp(0.8 * vein + 0.5 * thin, 0.0, 1.0);
    // Veins sit up to 0.3 texels lower and are a little less glossy.
    return texel(mix(base * (1 + 0.03 * cloud), veinColour, amount), 0.9, 0, 0.85 - 0.15 * amount, -0.3 * amount);
  });
}

MaterialImages brushedMetal(int size) {
  constexpr int panels = 2;
  const double panelTexels = static_cast<double>(size) / panels;
  const Colour steel{0.60, 0.62, 0.65};
  return renderMaterial(size, [&](double u, double v) {
    const double x = u * panels, y = v * panels;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // The texel position inside the current panel.
    const double lx = (x - px) * panelTexels, ly = (y - py) * panelTexels;
    const double top = smoothstep(1.0, 3.0, edgeDistance(x - px, y - py, panelTexels, panelTexels));
    // Streaks along u: few noise cells across, many down.
    const double streak = 0.6 * tilingNoise(u, v, 4, 192, 51) + 0.4 * tilingNoise(u, v, 8, 96, 52);
    const double inset = 12;
    // The offset from a point set 12 texels in from the nearest panel corner, in each axis.
    const double rx = std::min(lx, panelTexels - lx) - inset, ry = std::min(ly, panelTexels - ly) - inset;
    const double d = std::hypot(rx, ry);
    // A dome of radius 4 texels: 0.6·sqrt(16 - d²) gives a height of 2.4 at the centre and 0 at
    // the rim.
    const double rivet = d < 4 ? 0.6 * std::sqrt(16 - d * d) : 0;
    // Seams, where top = 0, are half as bright as the panel.
    const Colour colour = steel * ((0.92 + 0.08 * streak) * mix(0.5, 1.0, top));
    return texel(colour, mix(0.3, 0.95, top), 0, mix(0.3, 0.7 + 0.1 * streak, top), 1.5 * top + 0.25 * streak + rivet);
  });
}

MaterialImages glowCircuit(int size) {
  constexpr int cells = 8;
  const double cellTexels = static_cast<double>(size) / cells;
  const Colour panel{0.07, 0.08, 0.10};
  const Colour line{0.35, 0.92, 1.0};
  return renderMaterial(size, [&](double u, double v) {
    const double x = u * cells, y = v * cells;
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    double lx = x - cx;
    const double ly = y - cy;
    // Each cell holds two quarter circles about opposite corners, one way or the other; both
    // meet the middles of all four edges, so the lines run on across the cells.
    if (latticeRandom(cx, cy, 61) < 0.5) lx = 1 - lx;
    // Texel distance to the nearer arc of radius 0.5, around local corner (0, 0) or (1, 1).
    const double arcDistance =
        std::min(std::fabs(std::hypot(lx, ly) - 0.5), std::fabs(std::hypot(1 - lx, 1 - ly) - 0.5)) * cellTexels;
    // Full glow within 1.2 texels of a line, fading to 0 by 2.2.
    double glow = 1 - smoothstep(1.2, 2.2, arcDistance);
    // Cells whose value falls below 0.25 also get a centre dot about 2 to 3 texels across in
    // radius.
    if (latticeRandom(cx, cy, 67) < 0.25) {
      const double dot = std::hypot(x - cx - 0.5, y - cy - 0.5) * cellTexels;
      glow = std::max(glow, 1 - smoothstep(2.0, 3.0, dot));
    }
    const double cloud = tilingFbm(u, v, 4, 4, 4, 71);
    // The lines rise 1.2 texels and fall to flat 3.5 texels away, so the ridge is wider than the
    // glow.
    return texel(mix(panel * (1 + 0.3 * cloud), line, glow), mix(0.7, 0.3, glow), glow, mix(0.75, 0.4, glow),
                 1.2 * (1 - smoothstep(0.0, 3.5, arcDistance)));
  });
}

MaterialImages chrome(int size) {
  // Height 0 everywhere gives every normal as (0.5, 0.5, 1).
  return renderMaterial(size, [](double, double) { return texel({0.80, 0.80, 0.82}, 1, 0, 1, 0); });
}

}  // namespace glowmere::tools
