/*
 * Builds the capture tool's CLI11 command line and checks it. describeCaptureCommandLine binds
 * options either straight to CaptureOptions or to raw texts, and the same description serves
 * --help and parsing. parseCaptureOptions splits argv at the first "--", gives the rest to ffmpeg,
 * parses the capture's own part and refuses leftovers. check then converts the texts and checks
 * how they fit together. Video-only options need --video, and the container, codec, encoder rate
 * factor, preset and pixel format are checked in that order.
 */
#include "capture_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace glowmere::capture {

namespace {

bool readSeconds(const std::string& text, float& value) {
  char end = 0;
  // sscanf returns 1 only when the number ends the text: "2.5" gives 1, "2.5s" gives 2 and empty
  // text gives EOF. NaN, infinities and negative times are refused as well.
  return std::sscanf(text.c_str(), "%f%c", &value, &end) == 1 && std::isfinite(value) && value >= 0.0f;
}

// ffmpeg's pixel format names are lower-case letters and digits (yuv420p10le, gbrp, bgr0).
bool isPixFmtName(const std::string& text) {
  // Length is capped at 32 characters.
  return !text.empty() && text.size() <= 32 &&
         text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

constexpr const char* description =
    "Plays the scene in SCENE_DIR (default: the current folder) headlessly from time 0 at N frames per\n"
    "second and writes the frames between the two times as DIR/frame_NNNNNN.png (NNNNNN: the frame's\n"
    "number counted from time 0), or as one video with the music of the same times. The loudness of\n"
    "each frame comes from the decoded music at its time. The capture works in SCENE_DIR; relative\n"
    "--out and --video paths are taken from the folder it was started in.";

}  // namespace

// Options that need conversion go to CaptureOptionTexts, so check can name the value it refused.
void describeCaptureCommandLine(CLI::App& app, CaptureOptions& options, CaptureOptionTexts& texts) {
  app.name("glowmere-capture");
  app.description(description);
  app.add_option("SCENE_DIR", options.sceneFolder,
                 "the scene's folder (scene/root.txt, its meshes, textures, music); the capture works "
                 "in it (default: the current folder)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--to", texts.to, "time of the last frame, in seconds (needed)")->option_text("S");
  app.add_option("--from", texts.from, "time of the first frame (default 0)")->option_text("S");
  app.add_option("--fps", texts.fps,
                 "frames per second, also the update step (default 30): a whole number, a\n"
                 "fraction such as 30000/1001, or a decimal (29.97 is 30000/1001)")
      ->option_text("N");
  app.add_option("--size", texts.size, "picture size (default 1024x768)")->option_text("WxH");
  app.add_option("--out", options.out, "folder of the PNG files frame_NNNNNN.png (default .)")->option_text("DIR");
  app.add_option("--video", options.video,
                 "a video with the music instead of PNG files: .mp4 (H.264, AAC), .webm (VP9,\n"
                 "Opus) or .mkv (H.264, PCM sound: for pieces to be joined); the name is a file's")
      ->option_text("FILE");
  app.add_flag("-y,--force", options.force, "overwrite the video's file when it exists");
  app.add_option("--codec", texts.codec,
                 "the video's codec: h264 or h265 (.mp4, .mkv), vp9 or av1 (all three), or\n"
                 "ffv1 (lossless, .mkv)")
      ->option_text("NAME");
  app.add_option("--crf", texts.crf,
                 "video quality, 0 best: h264 0-51 (default 18), h265 0-51 (22), vp9 0-63 (31),\n"
                 "av1 0-63 (35 with libsvtav1, 32 with libaom-av1); ffv1 has none")
      ->option_text("N");
  app.add_option("--preset", options.preset,
                 "encoder speed against size: h264, h265 ultrafast ... medium (default) ...\n"
                 "veryslow, placebo; vp9 0-8 (default 4); av1 0-13 with libsvtav1 (8), 0-8\n"
                 "with libaom-av1 (6); a smaller number is slower and better")
      ->option_text("P");
  app.add_option("--pix-fmt", options.pixFmt,
                 "ffmpeg's pixel format of the video: yuv420p (default; ffv1: bgr0, its RGB),\n"
                 "yuv444p, yuv420p10le, yuv444p10le, gbrp... as the encoder takes them")
      ->option_text("FMT");
  app.add_flag("--no-audio", options.noAudio, "a video without a sound track");
  app.add_flag("--silent", options.silent, "loudness from silence instead of the music; a video's sound is silence");
  app.footer(helpFooter(captureHelpSections()));
}

HelpSections captureHelpSections() {
  HelpSections sections;
  sections.summary = "render a Glowmere scene headlessly into a video or PNG files";
  sections.exitCodes = {
      {"0", "every frame was written"},
      {"1", "the scene could not be started (the step that failed is named), a file cannot be written, the video's file exists "
            "(without --force) or the video cannot be made (ffmpeg or an encoder is missing or fails)"},
      {"2", "a wrong command line (also a --pix-fmt, --crf or --preset the encoder does not take), or "
            "SCENE_DIR cannot be worked in"},
      {"130, 143", "stopped by SIGINT or SIGTERM"},
  };
  sections.notes =
      "Arguments after -- go to ffmpeg as options of the video, each as it is (no shell), after the\n"
      "capture's own: glowmere-capture --to 9 --video a.mp4 -- -tune animation -g 60\n";
  return sections;
}

namespace {

// Converts and checks the texts; an empty result when all is well.
std::string check(const CLI::App& app, CaptureOptions& options, const CaptureOptionTexts& texts) {
  // end receives any character after a number, turning trailing text into an extra converted
  // field.
  char end = 0;
  if (!texts.from.empty() && !readSeconds(texts.from, options.from)) {
    return "--from needs a time in seconds, not " + texts.from;
  }
  if (app.count("--to") == 0) return "--to is needed";
  if (!readSeconds(texts.to, options.to)) return "--to needs a time in seconds, not " + texts.to;
  if (!texts.fps.empty()) {
    const std::optional<FrameRate> rate = parseFrameRate(texts.fps);
    // The rate, as a fraction, must lie in 1..1000 frames per second. 30000/1001 passes, since
    // 30000 ≥ 1001 and 30000 ≤ 1001000, while 1/2 fails on num < den.
    if (!rate || rate->num < rate->den || rate->num > 1000 * rate->den) {
      return "--fps needs a number of frames per second from 1 to 1000, not " + texts.fps;
    }
    options.rate = *rate;
  }
  // "1920x1080" converts 2 fields, "1920x1080p" converts 3 and is refused.
  if (!texts.size.empty() &&
      (std::sscanf(texts.size.c_str(), "%ux%u%c", &options.width, &options.height, &end) != 2 || options.width < 1 ||
       options.height < 1 || options.width > 8192 || options.height > 8192)) {
    return "--size needs WxH from 1x1 to 8192x8192, not " + texts.size;
  }
  if (options.from > options.to) return "--from comes after --to";
  const bool video = app.count("--video") > 0;
  // Without --video, each video-only option given is an error, checked in this list's order.
  if (!video) {
    for (const char* name : {"--crf", "--no-audio", "--codec", "--preset", "--pix-fmt", "--force"}) {
      if (app.count(name) > 0) return std::string(name) + " needs --video";
    }
    if (!options.ffmpegArguments.empty()) return "the arguments after -- go to ffmpeg and need --video";
    return {};
  }
  // count sees only options actually given, so the default "." for --out does not clash.
  if (app.count("--out") > 0) return "--out names a folder of PNG files and --video a video: give one of them";
  options.container = videoContainerFor(options.video);
  if (options.container == nullptr) {
    return std::string("--video needs a file name ending in ") + videoExtensions + ", not " + options.video;
  }
  // With no --codec the container's first codec is used.
  options.codec = videoCodecNamed(texts.codec.empty() ? options.container->codecs.front() : texts.codec);
  if (options.codec == nullptr) return std::string("--codec needs ") + videoCodecNames + ", not " + texts.codec;
  if (!containerHolds(*options.container, *options.codec)) {
    std::string holds;
    for (const char* name : options.container->codecs) holds += (holds.empty() ? "" : ", ") + std::string(name);
    return std::string("--codec ") + options.codec->name + " does not go into " + options.container->extension +
           ", which holds " + holds;
  }
  const VideoEncoder& encoder = *options.codec->encoders.front();
  if (!texts.crf.empty()) {
    // For a lossless encoder the text is never parsed and crf stays 0. encoderOptionsError then
    // refuses it because crf is set at all.
    int crf = 0;  // a lossless encoder's is refused below, whatever its text
    if (encoder.maxCrf > 0 && (std::sscanf(texts.crf.c_str(), "%d%c", &crf, &end) != 1 || crf < 0)) {
      return "--crf needs a whole number from 0 to " + std::to_string(encoder.maxCrf) + " for " + encoder.name +
             ", not " + texts.crf;
    }
    // Only the lower bound is checked here; encoderOptionsError checks the upper one, so "--crf
    // 60" for h264 fails there against 51.
    options.crf = crf;
  }
  // "--preset" given with an empty value is an error of its own.
  if (app.count("--preset") > 0 && options.preset.empty()) return presetError(encoder, "");
  if (std::string fault = encoderOptionsError(options, encoder); !fault.empty()) return fault;
  if (app.count("--pix-fmt") == 0) options.pixFmt = options.codec->defaultPixFmt;
  if (!isPixFmtName(options.pixFmt)) {
    return "--pix-fmt needs the name of one of ffmpeg's pixel formats (such as yuv444p), not " + options.pixFmt;
  }
  // Encoders work on pictures of whole 2x2 blocks of colour.
  if (options.width % 2 != 0 || options.height % 2 != 0) {
    return "--size needs an even width and height for a video, not " + texts.size;
  }
  return {};
}

}  // namespace

std::string encoderOptionsError(const CaptureOptions& options, const VideoEncoder& encoder) {
  if (options.crf) {
    // A maximum of 0 marks a lossless encoder.
    if (encoder.maxCrf == 0) return std::string("--crf does not apply to ") + encoder.name + ", which is lossless";
    if (*options.crf > encoder.maxCrf) {
      return "--crf needs a whole number from 0 to " + std::to_string(encoder.maxCrf) + " for " + encoder.name +
             ", not " + std::to_string(*options.crf);
    }
  }
  if (!options.preset.empty()) return presetError(encoder, options.preset);
  return {};
}

std::string captureUsage() {
  // Fresh objects, only so the help text shows the defaults.
  CaptureOptions options;
  CaptureOptionTexts texts;
  CLI::App app;
  describeCaptureCommandLine(app, options, texts);
  return app.help();
}

void anchorOutputPaths(CaptureOptions& options, const std::string& startFolder) {
  const auto anchor = [&](std::string& path) {
    // Paths starting with '/' stay as they are and empty ones stay empty. Relative ones are joined
    // and normalised: start folder /work with out/../clips/a.mp4 gives /work/clips/a.mp4.
    if (!path.empty() && path.front() != '/') path = (std::filesystem::path(startFolder) / path).lexically_normal();
  };
  anchor(options.out);
  anchor(options.video);
}

std::optional<CaptureOptions> parseCaptureOptions(int argc, const char* const* argv, std::string& error) {
  CaptureOptions options;
  CaptureOptionTexts texts;
  // Everything after the first "--" is ffmpeg's, not ours.
  int own = argc;
  // own ends up as the index of the first "--", so CLI11 sees only the arguments before it. A "--"
  // given last leaves ffmpegArguments empty.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      own = i;
      options.ffmpegArguments.assign(argv + i + 1, argv + argc);
      break;
    }
  }
  CLI::App app;
  describeCaptureCommandLine(app, options, texts);
  // Unmatched arguments land in remaining() instead of failing, so they can be named in the error
  // below.
  app.allow_extras();
  try {
    app.parse(own, argv);
  } catch (const CLI::CallForHelp&) {
    // Help returns at once, before any check, so --help works even on an otherwise wrong line.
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
