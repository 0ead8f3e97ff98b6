#include "capture_options.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace glowmere::capture {

namespace {

bool readSeconds(const char* text, float& value) {
  char end = 0;
  return std::sscanf(text, "%f%c", &value, &end) == 1 && std::isfinite(value) && value >= 0.0f;
}

}  // namespace

std::optional<CaptureOptions> parseCaptureOptions(std::span<const char* const> arguments, std::string& error) {
  CaptureOptions options;
  bool hasTo = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    if (name == "--silent") {
      options.silent = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      error = "unknown option or missing value: " + std::string(name);
      return std::nullopt;
    }
    const char* value = arguments[++i];
    char end = 0;
    if (name == "--from") {
      if (!readSeconds(value, options.from)) error = "--from needs a time in seconds, not " + std::string(value);
    } else if (name == "--to") {
      hasTo = readSeconds(value, options.to);
      if (!hasTo) error = "--to needs a time in seconds, not " + std::string(value);
    } else if (name == "--fps") {
      if (!readSeconds(value, options.fps) || options.fps < 1.0f || options.fps > 1000.0f) {
        error = "--fps needs a number of frames per second from 1 to 1000, not " + std::string(value);
      }
    } else if (name == "--size") {
      if (std::sscanf(value, "%ux%u%c", &options.width, &options.height, &end) != 2 || options.width < 1 ||
          options.height < 1 || options.width > 8192 || options.height > 8192) {
        error = "--size needs WxH from 1x1 to 8192x8192, not " + std::string(value);
      }
    } else if (name == "--out") {
      options.out = value;
    } else {
      error = "unknown option: " + std::string(name);
    }
    if (!error.empty()) return std::nullopt;
  }
  if (!hasTo) {
    error = "--to is needed";
    return std::nullopt;
  }
  if (options.from > options.to) {
    error = "--from comes after --to";
    return std::nullopt;
  }
  return options;
}

}  // namespace glowmere::capture
