/*
 * Finds out from the ffmpeg on the PATH whether an encoder exists and which pixel formats it
 * takes. askEncoder runs "ffmpeg -h encoder=NAME" and turns a failed start or a failed run into an
 * error message that ends with ffmpeg's last output line. On success it passes the help text to
 * readEncoderHelp, which scans it line by line.
 */
#include "ffmpeg_encoders.h"

#include <sstream>

#include "run_program.h"

namespace glowmere::capture {

namespace {

// The last non-empty line of a text, which names what failed.
std::string lastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string last;
  // Blank lines are skipped, so text with nothing in it yields an empty string.
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) last = line;
  }
  return last;
}

}  // namespace

EncoderSupport readEncoderHelp(std::string_view encoder, std::string_view help) {
  EncoderSupport support;
  std::istringstream lines{std::string(help)};
  // The trailing space keeps "libx264" from matching the heading of "libx264rgb".
  const std::string heading = "Encoder " + std::string(encoder) + " ";
  constexpr std::string_view pixFmtsLabel = "Supported pixel formats:";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(heading)) support.present = true;
    const size_t label = line.find(pixFmtsLabel);
    // Format lists count only after the encoder's heading has been seen, and every such line after
    // it adds its names.
    if (!support.present || label == std::string::npos) continue;
    std::istringstream names(line.substr(label + pixFmtsLabel.size()));
    for (std::string name; names >> name;) support.pixFmts.push_back(name);
  }
  return support;
}

bool askEncoder(const std::string& encoder, EncoderSupport& support, std::string& error) {
  ProgramResult result;
  if (!runProgram({"ffmpeg", "-hide_banner", "-h", "encoder=" + encoder}, result, error)) {
    error = "cannot run ffmpeg (" + error + "); the video needs FFmpeg's ffmpeg program on the PATH";
    return false;
  }
  if (!result.exited || result.status != 0) {
    error = std::string("ffmpeg -h encoder=") + encoder + (result.exited ? " failed with exit status " : " was ended by signal ") +
            std::to_string(result.status);
    if (const std::string message = lastLine(result.output); !message.empty()) error += ": " + message;
    return false;
  }
  // A successful run whose help lacks the heading still returns true, with present left false.
  support = readEncoderHelp(encoder, result.output);
  return true;
}

}  // namespace glowmere::capture
