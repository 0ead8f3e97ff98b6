#pragma once

#include <cstdint>

namespace glowmere::gfx {

// Results of the graphics layer: zero or positive is success, negative is failure. The values are
// the customary ones for these failures, so that they read the same in any debugger output.
inline constexpr int32_t resultOk = 0;
inline constexpr int32_t resultFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t resultInvalidArgument = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t resultOutOfMemory = static_cast<int32_t>(0x8007000Eu);
inline constexpr int32_t resultFileNotFound = static_cast<int32_t>(0x80070002u);
inline constexpr int32_t resultInvalidData = static_cast<int32_t>(0x8007000Du);
// A call that is not valid in the object's present state (for example resizing a swap chain
// whose buffer is still referenced).
inline constexpr int32_t resultInvalidCall = static_cast<int32_t>(0x887A0001u);
// The requested driver or context cannot be had on this machine.
inline constexpr int32_t resultUnsupported = static_cast<int32_t>(0x887A0004u);

inline constexpr bool succeeded(int32_t result) { return result >= 0; }
inline constexpr bool failed(int32_t result) { return result < 0; }

}  // namespace glowmere::gfx
