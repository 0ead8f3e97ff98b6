#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glowmere::capture {

// ffmpeg's options that turn the captured frames (8-bit sRGB pictures, RGBA) into a video's pixel
// format and say in the stream what its colours are, so that every player shows them alike:
// primaries BT.709 (those of sRGB) and the sRGB transfer curve always; for a YCbCr format the
// BT.709 matrix (what players assume for HD sizes when a stream says nothing) in limited range (full
// for the yuvj formats); for an RGB format no matrix, full range. Output options, before the
// output's name.
std::vector<std::string> colourArguments(std::string_view pixFmt);

// Whether ffmpeg's pixel format stores RGB (gbrp, bgr0, rgb48le...) rather than YCbCr or grey.
bool isRgbPixFmt(std::string_view pixFmt);

}  // namespace glowmere::capture
