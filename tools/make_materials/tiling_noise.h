#pragma once

#include <cstdint>

namespace glowmere::tools {

// A well-mixed 32-bit hash of two lattice coordinates and a seed.
uint32_t latticeHash(int x, int y, uint32_t seed);

// latticeHash scaled to 0..1.
double latticeRandom(int x, int y, uint32_t seed);

// Gradient noise that repeats: a lattice of `cellsX` x `cellsY` cells spans the tile, (u, v) in
// 0..1 across it, and the lattice wraps at the tile's edges. Values lie in about -1..1.
double tilingNoise(double u, double v, int cellsX, int cellsY, uint32_t seed);

// A sum of `octaves` layers of tilingNoise, each with twice the cells and half the amplitude of the
// one before, scaled back to about -1..1.
double tilingFbm(double u, double v, int cellsX, int cellsY, int octaves, uint32_t seed);

}  // namespace glowmere::tools
