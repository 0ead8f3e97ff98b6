#pragma once

#include <cstdint>

#include "gpu/cube_face_mesh.h"
#include "platform/gfx/shaders.h"

namespace glowmere {

// The vertex of every full-screen pass (quadMesh): clip-space position and texture coordinates.
struct QuadVertex {
  float position[2];
  float texCoord[2];
};
static_assert(sizeof(QuadVertex) == 16);

inline constexpr gfx::InputElementDesc quadVertexElements[] = {
    {"POSITION", 0, gfx::Format::R32G32_FLOAT, 0, 0},
    {"TEXCOORD", 0, gfx::Format::R32G32_FLOAT, 0, 8},
};

// MeshVertex (60 bytes): position (w = 1), normal, texture coordinates, tangent, bitangent.
inline constexpr gfx::InputElementDesc meshVertexElements[] = {
    {"POSITION", 0, gfx::Format::R32G32B32A32_FLOAT, 0, 0},
    {"NORMAL", 0, gfx::Format::R32G32B32_FLOAT, 0, 16},
    {"TEXCOORD", 0, gfx::Format::R32G32_FLOAT, 0, 28},
    {"TANGENT", 0, gfx::Format::R32G32B32_FLOAT, 0, 36},
    {"BINORMAL", 0, gfx::Format::R32G32B32_FLOAT, 0, 48},
};

// CubeFaceVertex (48 bytes, cubeFaceMesh): clip-space corner, cube direction, the face's right and
// up axes, the face index.
inline constexpr gfx::InputElementDesc cubeFaceVertexElements[] = {
    {"POSITION", 0, gfx::Format::R32G32_FLOAT, 0, 0},
    {"TEXCOORD", 0, gfx::Format::R32G32B32_FLOAT, 0, 8},
    {"TEXCOORD", 1, gfx::Format::R32G32B32_FLOAT, 0, 20},
    {"TEXCOORD", 2, gfx::Format::R32G32B32_FLOAT, 0, 32},
    {"BLENDINDICES", 0, gfx::Format::R32_UINT, 0, 44},
};
static_assert(sizeof(CubeFaceVertex) == 48);

// A sprite point (SpritePoint, 28 bytes) as the sprite effect reads it.
inline constexpr gfx::InputElementDesc spritePointElements[] = {
    {"POSITION", 0, gfx::Format::R32G32B32_FLOAT, 0, 0},
    {"POSITION", 1, gfx::Format::R32_FLOAT, 0, 12},
    {"PSIZE", 0, gfx::Format::R32_FLOAT, 0, 16},
    {"POSITION", 2, gfx::Format::R32_FLOAT, 0, 20},
    {"POSITION", 3, gfx::Format::R32_FLOAT, 0, 24},
};

}  // namespace glowmere
