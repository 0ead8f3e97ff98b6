// glowmere-capture: plays a scene headlessly and deterministically at a fixed frame rate and
// writes the frames between two times as PNG files, or as one video with the music of the same
// times. The music is not played but decoded, and each frame's loudness comes from the 256 sample
// frames heard from its time on, through the same level and loudness code as the live player.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "anim/sound_output_receiver.h"
#include "anim/start_sound.h"
#include "app/frame_stepper.h"
#include "app/headless_startup.h"
#include "capture_options.h"
#include "frame_levels.h"
#include "frame_plan.h"
#include "frame_time.h"
#include "gpu/frame_readback.h"
#include "music_cut.h"
#include "opus_priming.h"
#include "platform/audio/music_decoder.h"
#include "platform/os/heap.h"
#include "png_writer.h"
#include "progress.h"
#include "render/render_frame.h"
#include "render/renderer.h"
#include "stop_request.h"
#include "video_setup.h"
#include "video_writer.h"

namespace {

using namespace glowmere;
using namespace glowmere::capture;

// Where the drawn frames go: numbered PNG files in a folder, written on other threads, or a video.
class FrameSink {
 public:
  FrameSink(const GpuDevice& gpu, VideoWriter* video, PngWriter* pngs) : gpu_(gpu), video_(video), pngs_(pngs) {}

  bool write(long long number, std::string& error) {
    std::vector<uint8_t>* rgba = video_ != nullptr ? &rgba_ : pngs_->nextBuffer();
    if (rgba == nullptr) return pngs_->finish(error);  // a write has failed: its message
    uint32_t width = 0, height = 0;
    if (readBackBuffer(gpu_, *rgba, width, height) < 0) {
      error = "cannot read the drawn frame back";
      return false;
    }
    if (video_ != nullptr) return video_->writeFrame(rgba_, error);
    pngs_->submit(number);
    return true;
  }

 private:
  const GpuDevice& gpu_;
  VideoWriter* video_;
  PngWriter* pngs_;
  std::vector<uint8_t> rgba_;
};

// The video's sound track: the music of the drawn frames' interval, from the first frame's time
// to one step after the last's.
std::vector<int16_t> soundTrack(const std::vector<int16_t>& music, const FramePlan& plan, FrameRate rate) {
  const long long begin = sampleFrameOf(plan.first, rate, musicRate);
  const long long end = sampleFrameOf(plan.first + plan.count, rate, musicRate);
  std::vector<int16_t> sound(static_cast<size_t>(2 * (end - begin)));
  cutMusic(music, begin, sound);
  return sound;
}

// Plays the scene to the end of the plan, drawing and passing on its frames. Frame n has the time
// n / fps worked out from n (not a running total), and hears the music from that time on.
bool captureFrames(Renderer& renderer, const FramePlan& plan, FrameRate rate, const std::vector<int16_t>& music,
                   FrameSink& sink, std::string& error) {
  SoundOutputRec receiver;
  const auto delta = static_cast<float>(frameStep(rate));
  Progress progress(plan.count);
  for (long long number = 0; number < plan.first + plan.count; ++number) {
    if (stopSignal() != 0) {
      error = "interrupted";
      return false;
    }
    feedFrameLevels(receiver, music, sampleFrameOf(number, rate, musicRate));
    const SteppedFrames computed = advanceFrameTo(delta, static_cast<float>(frameTime(number + 1, rate)));
    if (number < plan.first) continue;
    renderFrame(renderer, computed.delta, computed.time);
    if (!sink.write(number, error)) return false;
    progress.frameDone();
  }
  progress.finish();
  return true;
}

int fail(const std::string& message) {
  std::cerr << "glowmere-capture: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  os::restartWithLargePages(argv);
  std::string error;
  std::optional<CaptureOptions> options = parseCaptureOptions(argc, argv, error);
  if (!options) {
    std::cerr << "glowmere-capture: " << error << "\n" << captureUsage();
    return 2;
  }
  if (options->help) {
    std::cout << captureUsage();
    return 0;
  }
  if (!options->sceneFolder.empty()) {
    std::error_code entered;
    anchorOutputPaths(*options, std::filesystem::current_path(entered).string());
    if (!entered) std::filesystem::current_path(options->sceneFolder, entered);
    if (entered) {
      std::cerr << "glowmere-capture: cannot work in " << options->sceneFolder << ": " << entered.message() << "\n";
      return 2;
    }
  }
  const bool video = !options->video.empty();
  // ffmpeg and its encoders are looked for before anything is set up.
  const VideoEncoder* encoder = nullptr;
  if (const int status = video ? checkVideoTools(*options, encoder, error) : 0; status != 0) {
    std::cerr << "glowmere-capture: " << error << "\n" << (status == 2 ? captureUsage() : "");
    return status;
  }
  if (!video) {
    std::error_code made;
    std::filesystem::create_directories(options->out, made);
    if (made || !std::filesystem::is_directory(options->out)) return fail("cannot make the folder " + options->out);
  }
  watchStopSignals();
  VideoWriter writer;
  if (video && !writer.reserve(options->video, options->force, error)) return fail(error);

  Renderer renderer;
  setRenderSize(renderer, options->width, options->height);
  StartupFailure failure;
  if (!startHeadless(renderer, failure)) {
    writer.abandon();
    return fail(describeStartupFailure(failure));
  }
  std::vector<int16_t> music;
  if (!options->silent && !audio::decodeMusicFile(musicPath, music, error)) {
    std::cerr << "glowmere-capture: " << error << "; the capture is silent\n";
  }

  const FrameRate rate = options->rate;
  const FramePlan plan = planFrames(options->from, options->to, rate);
  if (video) {
    const std::vector<int16_t> sound = options->noAudio ? std::vector<int16_t>{} : soundTrack(music, plan, rate);
    VideoSettings settings = videoSettings(*options, *encoder, sound);
    if (settings.withSound) settings.soundDelay = opusSoundInputDelay(*options->container);
    if (!writer.start(settings, error)) {
      stopHeadless(renderer);
      return fail(error);
    }
  }
  PngWriter pngs;
  if (!video && !pngs.start(options->out, options->width, options->height, PngWriter::writersForThisMachine(), error)) {
    stopHeadless(renderer);
    return fail(error);
  }
  FrameSink sink(renderer.gpu, video ? &writer : nullptr, video ? nullptr : &pngs);
  bool done = captureFrames(renderer, plan, rate, music, sink, error);
  stopHeadless(renderer);
  // The frames drawn are written, also after a stop, so that no file is left cut.
  if (!video) {
    std::string written;
    if (!pngs.finish(written) && done) {
      done = false;
      error = written;
    }
  }
  if (done && video) done = writer.finish(error);
  if (!done) {
    writer.abandon();
    const int signal = stopSignal();
    if (signal != 0) {
      std::cerr << "glowmere-capture: interrupted" << (video ? "; no video written" : "") << "\n";
      return 128 + signal;
    }
    return fail(error);
  }
  std::printf("%lld frames written to %s\n", plan.count, video ? options->video.c_str() : options->out.c_str());
  return 0;
}
