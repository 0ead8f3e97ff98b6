/*
 * Builds the argument list for an ffmpeg process that encodes raw RGBA frames from standard input,
 * and optionally 16-bit stereo sound from a second descriptor, into one output file. Options
 * follow ffmpeg's positional order: each input's options come before its -i, then the output's
 * codec, colour, container and user options, and the muxer and file name come last.
 */
#include "ffmpeg_command.h"

#include <filesystem>
#include <sstream>

#include "music_cut.h"
#include "video_colour.h"

namespace glowmere::capture {

namespace {

// Splits a space-separated option string into separate arguments; an empty string adds none.
void appendWords(std::vector<std::string>& arguments, const char* words) {
  std::istringstream list(words);
  for (std::string word; list >> word;) arguments.push_back(word);
}

}  // namespace

std::vector<std::string> ffmpegCommand(const VideoSettings& settings, const std::string& output, int soundDescriptor) {
  const VideoContainer& container = *settings.container;
  const VideoEncoder& encoder = *settings.encoder;
  // For example, 1920 by 1080 gives "1920x1080".
  const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
  std::vector<std::string> arguments{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f", "rawvideo", "-pix_fmt", "rgba", "-video_size", size,
                                     "-framerate", settings.rate.text(), "-i", "pipe:0"};
  if (settings.withSound) {
    // -itsoffset must come before the sound's -i so that it shifts only that input, not the
    // frames.
    if (settings.soundDelay != nullptr) arguments.insert(arguments.end(), {"-itsoffset", settings.soundDelay});
    // Descriptor N is read as pipe:N, and the two maps take the picture only from input 0 and the
    // sound only from input 1.
    arguments.insert(arguments.end(), {"-f", "s16le", "-ar", std::to_string(musicRate), "-ac", "2", "-i",
                                       "pipe:" + std::to_string(soundDescriptor), "-map", "0:v", "-map", "1:a",
                                       "-c:a", container.audioEncoder});
    if (container.audioBitRate != nullptr) arguments.insert(arguments.end(), {"-b:a", container.audioBitRate});
  }
  arguments.insert(arguments.end(), {"-c:v", encoder.name});
  if (encoder.maxCrf > 0) arguments.insert(arguments.end(), {"-crf", std::to_string(settings.crf)});
  if (encoder.presetOption != nullptr) arguments.insert(arguments.end(), {encoder.presetOption, settings.preset});
  appendWords(arguments, encoder.options);
  const std::vector<std::string> colour = colourArguments(settings.pixFmt);
  arguments.insert(arguments.end(), colour.begin(), colour.end());
  if (settings.codec->mp4Tag != nullptr && std::string_view(container.muxer) == "mp4") {
    arguments.insert(arguments.end(), {"-tag:v", settings.codec->mp4Tag});
  }
  appendWords(arguments, container.options);
  // The user's arguments follow the capture's, so an option given by both ends up with the user's
  // value.
  arguments.insert(arguments.end(), settings.ffmpegArguments.begin(), settings.ffmpegArguments.end());
  std::error_code unknown;
  // If the absolute path cannot be formed, the name is used as given, still behind "file:".
  const std::filesystem::path path = std::filesystem::absolute(output, unknown);
  arguments.insert(arguments.end(), {"-f", container.muxer, "file:" + (unknown ? output : path.string())});
  return arguments;
}

}  // namespace glowmere::capture
