#pragma once

#include <cstddef>
#include <cstdint>

namespace glowmere {

// Writes the frame statistics title for a frame of `delta` seconds in which `indexCount` indices
// were drawn, cut to fit the buffer (terminator included).
void formatWindowTitle(char* buffer, std::size_t size, float delta, uint32_t indexCount);

// Rebuilds titleBuffer from delta and frameIndexCount and sets it as the main window's title.
void updateWindowTitle(float delta);

}  // namespace glowmere
