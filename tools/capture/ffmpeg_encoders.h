#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glowmere::capture {

// What an ffmpeg says of one of its encoders.
struct EncoderSupport {
  bool present = false;
  std::vector<std::string> pixFmts;  // the pixel formats it takes; empty when it does not list them
};

// Reads the help ffmpeg prints for an encoder ("ffmpeg -h encoder=NAME"): it begins with
// "Encoder NAME [...]:" when the encoder is there and lists "Supported pixel formats: ...".
EncoderSupport readEncoderHelp(std::string_view encoder, std::string_view help);

// Asks the ffmpeg on the PATH about an encoder. False, with the reason in `error`, when ffmpeg
// cannot be run or fails.
bool askEncoder(const std::string& encoder, EncoderSupport& support, std::string& error);

}  // namespace glowmere::capture
