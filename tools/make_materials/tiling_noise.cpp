/*
 * Makes gradient noise that repeats across a texture tile. latticeHash mixes two integer
 * coordinates and a seed into 32 bits, and latticeRandom scales that to 0..1. gradientDot turns
 * that value into a gradient angle at a lattice point whose indices wrap at the cell counts.
 * tilingNoise blends the four corner dots of a cell with a quintic fade, and tilingFbm sums
 * several octaves of it.
 */
#include "tiling_noise.h"

#include <cmath>

namespace glowmere::tools {

uint32_t latticeHash(int x, int y, uint32_t seed) {
  uint32_t h = seed ^ 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Keeps the low 24 bits, so results run from 0 to 1 inclusive in steps of 1/16777215.
double latticeRandom(int x, int y, uint32_t seed) { return (latticeHash(x, y, seed) & 0xFFFFFF) / 16777215.0; }

namespace {

constexpr double pi = 3.14159265358979323846;

// Also wraps negative indices: wrap(-1, 4) is ((-1 % 4) + 4) % 4 = 3. This is what makes the noise
// at u = 0 match the noise at u = 1.
int wrap(int i, int period) { return ((i % period) + period) % period; }

// The quintic 6t^5 - 15t^4 + 10t^3 is 0 at t = 0 and 1 at t = 1, with zero slope and curvature at
// both ends, so neighbouring cells join smoothly.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The dot product of the lattice point's gradient with the offset from it.
double gradientDot(int ix, int iy, int cellsX, int cellsY, uint32_t seed, double dx, double dy) {
  const double angle = 2 * pi * latticeRandom(wrap(ix, cellsX), wrap(iy, cellsY), seed);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

double tilingNoise(double u, double v, int cellsX, int cellsY, uint32_t seed) {
  const double x = u * cellsX, y = v * cellsY;
  // floor rather than truncation, so that u slightly below 0 lands in cell -1, which then wraps to
  // the last cell.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double n00 = gradientDot(ix, iy, cellsX, cellsY, seed, fx, fy);
  const double n10 = gradientDot(ix + 1, iy, cellsX, cellsY, seed, fx - 1, fy);
  const double n01 = gradientDot(ix, iy + 1, cellsX, cellsY, seed, fx, fy - 1);
  const double n11 = gradientDot(ix + 1, iy + 1, cellsX, cellsY, seed, fx - 1, fy - 1);
  const double sx = fade(fx), sy = fade(fy);
  const double top = n00 + (n10 - n00) * sx;
  const double bottom = n01 + (n11 - n01) * sx;
  return 1.4 * (top + (bottom - top) * sy);  // gradient noise reaches about 0.7
}

double tilingFbm(double u, double v, int cellsX, int cellsY, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Shifting the cell count left doubles it per octave and keeps a whole number of cells per
    // tile, so every octave tiles. The seed offset of 101 per octave gives each layer different
    // gradients.
    sum += amplitude * tilingNoise(u, v, cellsX << octave, cellsY << octave, seed + 101u * octave);
    total += amplitude;
    amplitude *= 0.5;
  }
  // Divides by the summed amplitudes to bring the result back to about -1..1; for 3 octaves, total
  // = 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

}  // namespace glowmere::tools
