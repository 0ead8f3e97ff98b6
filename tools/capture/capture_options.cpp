#include "capture_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace glowmere::capture {

namespace {

// The option texts, checked and converted after CLI11 has matched them, so that each fault names
// the option and the value it did not take.
struct OptionTexts {
  std::string from, to, fps, size, crf;
};

bool readSeconds(const std::string& text, float& value) {
  char end = 0;
  return std::sscanf(text.c_str(), "%f%c", &value, &end) == 1 && std::isfinite(value) && value >= 0.0f;
}

void describe(CLI::App& app, CaptureOptions& options, OptionTexts& texts) {
  app.add_option("--to", texts.to, "time of the last frame, in seconds (needed)")->option_text("S");
  app.add_option("--from", texts.from, "time of the first frame (default 0)")->option_text("S");
  app.add_option("--fps", texts.fps, "frames per second, also the update step (default 30)")->option_text("N");
  app.add_option("--size", texts.size, "picture size (default 1024x768)")->option_text("WxH");
  app.add_option("--out", options.out, "folder of the PNG files frame_NNNNNN.png (default .)")->option_text("DIR");
  app.add_option("--video", options.video,
                 "a video with the music instead of PNG files: .mp4 (H.264, AAC), .webm (VP9,\n"
                 "Opus) or .mkv (H.264, PCM sound: for pieces to be joined)")
      ->option_text("FILE");
  app.add_option("--crf", texts.crf, "video quality, 0 best: H.264 0-51 (default 18), VP9 0-63 (default 31)")
      ->option_text("N");
  app.add_flag("--no-audio", options.noAudio, "a video without a sound track");
  app.add_flag("--silent", options.silent, "loudness from silence instead of the music; a video's sound is silence");
}

// Converts and checks the texts; an empty result when all is well.
std::string check(const CLI::App& app, CaptureOptions& options, const OptionTexts& texts) {
  char end = 0;
  if (!texts.from.empty() && !readSeconds(texts.from, options.from)) {
    return "--from needs a time in seconds, not " + texts.from;
  }
  if (app.count("--to") == 0) return "--to is needed";
  if (!readSeconds(texts.to, options.to)) return "--to needs a time in seconds, not " + texts.to;
  if (!texts.fps.empty() && (!readSeconds(texts.fps, options.fps) || options.fps < 1.0f || options.fps > 1000.0f)) {
    return "--fps needs a number of frames per second from 1 to 1000, not " + texts.fps;
  }
  if (!texts.size.empty() &&
      (std::sscanf(texts.size.c_str(), "%ux%u%c", &options.width, &options.height, &end) != 2 || options.width < 1 ||
       options.height < 1 || options.width > 8192 || options.height > 8192)) {
    return "--size needs WxH from 1x1 to 8192x8192, not " + texts.size;
  }
  if (options.from > options.to) return "--from comes after --to";
  const bool video = app.count("--video") > 0;
  if (!video) {
    for (const char* name : {"--crf", "--no-audio"}) {
      if (app.count(name) > 0) return std::string(name) + " needs --video";
    }
    return {};
  }
  if (app.count("--out") > 0) return "--out names a folder of PNG files and --video a video: give one of them";
  options.format = videoFormatFor(options.video);
  if (options.format == nullptr) {
    return std::string("--video needs a file name ending in ") + videoExtensions + ", not " + options.video;
  }
  options.crf = options.format->defaultCrf;
  if (!texts.crf.empty() &&
      (std::sscanf(texts.crf.c_str(), "%d%c", &options.crf, &end) != 1 || options.crf < 0 ||
       options.crf > options.format->maxCrf)) {
    return "--crf needs a whole number from 0 to " + std::to_string(options.format->maxCrf) + " for " +
           options.format->extension + ", not " + texts.crf;
  }
  // Encoders work on pictures of whole 2x2 blocks of colour.
  if (options.width % 2 != 0 || options.height % 2 != 0) {
    return "--size needs an even width and height for a video, not " + texts.size;
  }
  return {};
}

constexpr const char* description =
    "Run in a scene's working directory. Plays the scene headlessly from time 0 at N frames per second\n"
    "and writes the frames between the two times as DIR/frame_NNNNNN.png (NNNNNN: the frame's number\n"
    "counted from time 0), or as one video with the music of the same times. The loudness of each\n"
    "frame comes from the decoded music at its time.";

}  // namespace

std::string captureUsage() {
  CaptureOptions options;
  OptionTexts texts;
  CLI::App app{description, "glowmere-capture"};
  describe(app, options, texts);
  return app.help();
}

std::optional<CaptureOptions> parseCaptureOptions(int argc, const char* const* argv, std::string& error) {
  CaptureOptions options;
  OptionTexts texts;
  CLI::App app{description, "glowmere-capture"};
  app.allow_extras();
  describe(app, options, texts);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    options.help = true;
    return options;
  } catch (const CLI::ArgumentMismatch& mismatch) {
    error = std::string("missing value: ") + mismatch.what();
    return std::nullopt;
  } catch (const CLI::ParseError& fault) {
    error = fault.what();
    return std::nullopt;
  }
  if (!app.remaining().empty()) {
    error = "unknown option or argument: " + app.remaining().front();
    return std::nullopt;
  }
  error = check(app, options, texts);
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace glowmere::capture
