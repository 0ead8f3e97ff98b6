// glowmere-capture: plays a scene headlessly and deterministically at a fixed frame rate and
// writes the frames between two times as PNG files. The music is not played but decoded, and each
// frame's loudness comes from the 256 sample frames before its time, through the same level and
// loudness code as the live player.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "anim/sound_output_receiver.h"
#include "anim/start_sound.h"
#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "app/update_thread.h"
#include "capture_options.h"
#include "core/frame_slots.h"
#include "core/globals.h"
#include "gpu/frame_readback.h"
#include "platform/audio/music_decoder.h"
#include "render/render_frame.h"
#include "world/world.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using namespace glowmere;

constexpr int levelFrames = 256;
constexpr int outputRate = 44100;

// The sample frames [end - 256, end) of the music for a frame at `time`; silence outside it.
void levelWindow(const std::vector<int16_t>& music, float time, std::vector<int16_t>& window) {
  const auto end = static_cast<long long>(static_cast<double>(time) * outputRate);
  const long long musicFrames = static_cast<long long>(music.size() / 2);
  for (int i = 0; i < levelFrames; ++i) {
    const long long frame = end - levelFrames + i;
    const bool inside = frame >= 0 && frame < musicFrames;
    window[2 * i] = inside ? music[static_cast<size_t>(2 * frame)] : 0;
    window[2 * i + 1] = inside ? music[static_cast<size_t>(2 * frame + 1)] : 0;
  }
}

bool writeFrame(const std::filesystem::path& folder, long long number) {
  std::vector<uint8_t> rgba;
  uint32_t width = 0, height = 0;
  if (readBackBuffer(rgba, width, height) < 0) return false;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06lld.png", number);
  const std::string path = (folder / name).string();
  return stbi_write_png(path.c_str(), static_cast<int>(width), static_cast<int>(height), 4, rgba.data(),
                        static_cast<int>(width * 4)) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace glowmere::capture;
  std::string error;
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  const std::optional<CaptureOptions> options = parseCaptureOptions(arguments, error);
  if (!options) {
    std::cerr << "glowmere-capture: " << error << "\n" << captureUsage;
    return 2;
  }
  if (options->help) {
    std::cout << captureUsage;
    return 0;
  }
  std::error_code made;
  std::filesystem::create_directories(options->out, made);
  if (made || !std::filesystem::is_directory(options->out)) {
    std::cerr << "glowmere-capture: cannot make the folder " << options->out << "\n";
    return 1;
  }

  clientWidth = options->width;
  clientHeight = options->height;
  StartupFailure failure;
  if (!startHeadless(failure)) {
    std::cerr << "glowmere-capture: " << describeStartupFailure(failure) << "\n";
    return 1;
  }
  std::vector<int16_t> music;
  if (!options->silent && !audio::decodeMusicFile(musicPath, music, error)) {
    std::cerr << "glowmere-capture: " << error << "; the capture is silent\n";
  }

  SoundOutputRec receiver;
  std::vector<int16_t> window(2 * levelFrames);
  const float delta = 1.0f / options->fps;
  int written = 0;
  bool failed = false;
  for (long long number = 0; !failed; ++number) {
    // The time of the frame about to be computed: the player's single-precision running total.
    const float time = updateTime;
    if (time > options->to + delta * 0.5f) break;
    levelWindow(music, time, window);
    receiver.OnAudioDataReady(window.data(), static_cast<int32_t>(window.size() * sizeof(int16_t)), outputRate);
    const SteppedFrames computed = advanceFrame(delta);
    if (time + delta * 0.5f < options->from) continue;
    renderFrame(computed.delta, computed.time);
    failed = !writeFrame(options->out, number);
    if (!failed) ++written;
  }
  stopHeadless();
  if (failed) {
    std::cerr << "glowmere-capture: cannot write a frame into " << options->out << "\n";
    return 1;
  }
  std::printf("%d frames written to %s\n", written, options->out.c_str());
  return 0;
}
