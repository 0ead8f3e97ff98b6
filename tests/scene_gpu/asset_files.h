#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace glowmere {

// A triangle with a normal and texture coordinates, as an OBJ file.
inline const char* const triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2/1/1 3/1/1\n";

// A square 24-bit BMP image of one colour.
inline std::string bmp(uint32_t side) {
  std::string file(54 + static_cast<std::size_t>(side) * side * 3, '\x40');
  const auto put = [&](std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  for (std::size_t at = 2; at < 54; at += 4) put(at, 0);
  put(2, static_cast<uint32_t>(file.size()));
  put(10, 54);
  put(14, 40);
  put(18, side);
  put(22, side);
  put(26, 1 | (24 << 16));  // one plane, 24 bits a pixel
  return file;
}

}  // namespace glowmere
