#include "inspect_options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace glowmere::inspect {

namespace {

template <typename Number>
bool parseWhole(const char* text, Number& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end && stop != text;
}

// A finite number that is not negative.
bool parseAmount(const char* text, float& value) { return parseWhole(text, value) && std::isfinite(value) && value >= 0.0f; }

}  // namespace

std::optional<InspectOptions> parseInspectOptions(std::span<const char* const> arguments, std::string& error) {
  InspectOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--frames" && name != "--delta" && name != "--levels") {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (i + 1 == arguments.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const char* value = arguments[++i];
    if (name == "--frames") {
      if (!parseWhole(value, options.frames) || options.frames < 1) {
        error = "--frames takes a whole number of at least 1, not " + std::string(value);
        return std::nullopt;
      }
    } else if (name == "--delta") {
      if (!parseAmount(value, options.delta)) {
        error = "--delta takes a number of seconds of at least 0, not " + std::string(value);
        return std::nullopt;
      }
    } else {
      float level = 0.0f;
      // The sound output only ever delivers levels of 0 or more.
      if (!parseAmount(value, level)) {
        error = "--levels takes a number of at least 0, not " + std::string(value);
        return std::nullopt;
      }
      options.levels = level;
    }
  }
  return options;
}

}  // namespace glowmere::inspect
