#include "video_colour.h"

#include <array>

namespace glowmere::capture {

bool isRgbPixFmt(std::string_view pixFmt) {
  constexpr std::array prefixes{"gbr", "rgb", "bgr", "argb", "abgr", "0rgb", "0bgr", "x2rgb", "x2bgr"};
  for (std::string_view prefix : prefixes) {
    if (pixFmt.starts_with(prefix)) return true;
  }
  return false;
}

std::vector<std::string> colourArguments(std::string_view pixFmt) {
  std::vector<std::string> arguments;
  if (isRgbPixFmt(pixFmt)) {
    arguments = {"-colorspace", "rgb", "-color_range", "pc"};
  } else {
    // The scaler converts with BT.601 unless told otherwise, whatever the tags say; accurate
    // rounding keeps a flat colour within a level of the picture's. The old yuvj formats are full
    // range by their nature.
    const std::string range = pixFmt.starts_with("yuvj") ? "pc" : "tv";
    arguments = {"-vf", "scale=flags=bicubic+accurate_rnd:out_color_matrix=bt709:out_range=" + range,
                 "-colorspace", "bt709", "-color_range", range};
  }
  arguments.insert(arguments.end(), {"-color_primaries", "bt709", "-color_trc", "iec61966-2-1", "-pix_fmt",
                                     std::string(pixFmt)});
  return arguments;
}

}  // namespace glowmere::capture
