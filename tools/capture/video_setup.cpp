/*
 * Asks ffmpeg which of the codec's encoders it has and takes the first one present, in order of
 * preference. It then checks the options and pixel format against that encoder and checks the
 * container's sound encoder. videoSettings() copies the options into the writer's settings and
 * fills the defaults from the encoder that checkVideoTools() chose.
 */
#include "video_setup.h"

#include <algorithm>

#include "ffmpeg_encoders.h"

namespace glowmere::capture {

int checkVideoTools(const CaptureOptions& options, const VideoEncoder*& encoder, std::string& error) {
  encoder = nullptr;
  EncoderSupport support;
  for (const VideoEncoder* candidate : options.codec->encoders) {
    // A false from askEncoder ends the check with status 1 and leaves its message in `error`.
    if (!askEncoder(candidate->name, support, error)) return 1;
    if (support.present) {
      encoder = candidate;
      break;
    }
  }
  if (encoder == nullptr) {
    std::string names;
    for (const VideoEncoder* candidate : options.codec->encoders) {
      names += (names.empty() ? "" : " or ") + std::string(candidate->name);
    }
    error = std::string("this ffmpeg has no ") + names + " encoder for --codec " + options.codec->name +
            " (ffmpeg -encoders lists those it has)";
    return 1;
  }
  // This assigns and tests in one step; an empty message means the encoder takes these options.
  if (error = encoderOptionsError(options, *encoder); !error.empty()) return 2;
  const std::vector<std::string>& pixFmts = support.pixFmts;
  // `support` still holds the chosen encoder's answer, because the loop stopped at it. An empty
  // list of pixel formats is taken as no restriction.
  if (!pixFmts.empty() && std::find(pixFmts.begin(), pixFmts.end(), options.pixFmt) == pixFmts.end()) {
    std::string names;
    for (const std::string& name : pixFmts) names += " " + name;
    error = "--pix-fmt " + options.pixFmt + " is not one that " + encoder->name + " takes:" + names;
    return 2;
  }
  if (!options.noAudio) {
    const char* audio = options.container->audioEncoder;
    // This reuses `support`, which replaces the encoder's pixel formats; they have already been
    // checked above.
    if (!askEncoder(audio, support, error)) return 1;
    if (!support.present) {
      error = std::string("this ffmpeg has no ") + audio + " encoder for the sound of " +
              options.container->extension + " (--no-audio leaves the sound out)";
      return 1;
    }
  }
  return 0;
}

VideoSettings videoSettings(const CaptureOptions& options, const VideoEncoder& encoder,
                            std::span<const int16_t> sound) {
  VideoSettings settings;
  settings.container = options.container;
  settings.codec = options.codec;
  settings.encoder = &encoder;
  settings.width = options.width;
  settings.height = options.height;
  settings.rate = options.rate;
  // When --crf is absent, the encoder's own default applies, for example 18 for libx264.
  settings.crf = options.crf.value_or(encoder.defaultCrf);
  // For an encoder without a default preset, such as ffv1, no preset is set at all.
  if (encoder.defaultPreset != nullptr) settings.preset = options.preset.empty() ? encoder.defaultPreset : options.preset;
  settings.pixFmt = options.pixFmt;
  settings.ffmpegArguments = options.ffmpegArguments;
  settings.withSound = !options.noAudio;
  settings.sound = sound;
  return settings;
}

}  // namespace glowmere::capture
