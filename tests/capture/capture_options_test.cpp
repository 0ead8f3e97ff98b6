// glowmere-capture's command line: what each option sets, and the one-line reason for each fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_options.h"

namespace glowmere::capture {
namespace {

// Prepends the program name so the list looks like main's argv, with the options from index 1; the
// vector is taken by value, so the caller's list stays as it was.
std::optional<CaptureOptions> parse(std::vector<const char*> arguments, std::string& error) {
  arguments.insert(arguments.begin(), "glowmere-capture");
  return parseCaptureOptions(static_cast<int>(arguments.size()), arguments.data(), error);
}

// Covers each plain option once: "--fps 25" becomes the exact fraction 25/1, "640x360" is split at
// the x into width and height, and video stays empty because only --out names an output.
TEST(CaptureOptions, ReadsEveryOption) {
  std::string error;
  const auto options = parse({"--from", "1.5", "--to", "3", "--fps", "25", "--size", "640x360", "--out", "frames",
                              "--silent"},
                             error);
  ASSERT_TRUE(options) << error;
  EXPECT_FLOAT_EQ(options->from, 1.5f);
  EXPECT_FLOAT_EQ(options->to, 3.0f);
  EXPECT_EQ(options->rate, (FrameRate{25, 1}));
  EXPECT_EQ(options->width, 640u);
  EXPECT_EQ(options->height, 360u);
  EXPECT_EQ(options->out, "frames");
  EXPECT_TRUE(options->silent);
  EXPECT_TRUE(options->video.empty());
}

// Only --to is required, so this is the smallest valid command line; everything else takes its
// default: start 0, 30/1 fps, 1024x768, frames written to ".".
TEST(CaptureOptions, KeepsTheDefaults) {
  std::string error;
  const auto options = parse({"--to", "2"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FLOAT_EQ(options->from, 0.0f);
  EXPECT_EQ(options->rate, (FrameRate{30, 1}));
  EXPECT_EQ(options->width, 1024u);
  EXPECT_EQ(options->height, 768u);
  EXPECT_EQ(options->out, ".");
  EXPECT_FALSE(options->silent);
}

// The extension alone selects muxer and codec, and "Demo.MKV" shows the match ignores case;
// container and codec are pointers, so each is checked for null before it is read.
TEST(CaptureOptions, VideoTakesItsContainerAndCodecFromTheExtension) {
  struct Case {
    const char* file;
    const char* muxer;
    const char* codec;
  };
  for (const Case& c : {Case{"demo.mp4", "mp4", "h264"}, Case{"out/Demo.MKV", "matroska", "h264"},
                        Case{"demo.webm", "webm", "vp9"}}) {
    std::string error;
    const auto options = parse({"--to", "1", "--video", c.file}, error);
    ASSERT_TRUE(options) << c.file << ": " << error;
    ASSERT_NE(options->container, nullptr) << c.file;
    EXPECT_STREQ(options->container->muxer, c.muxer) << c.file;
    ASSERT_NE(options->codec, nullptr) << c.file;
    EXPECT_STREQ(options->codec->name, c.codec) << c.file;
    EXPECT_FALSE(options->crf) << c.file;  // the encoder's own default
    EXPECT_TRUE(options->preset.empty()) << c.file;
    EXPECT_EQ(options->pixFmt, "yuv420p") << c.file;
    EXPECT_FALSE(options->noAudio) << c.file;
    EXPECT_FALSE(options->force) << c.file;
    EXPECT_TRUE(options->ffmpegArguments.empty()) << c.file;
  }
  std::string error;
  // crf is optional: unset means the encoder picks, while "--crf 0" must be stored as a set 0,
  // which the comparison with 0 below checks.
  const auto options = parse({"--to", "1", "--video", "a.mp4", "--crf", "0", "--no-audio"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->crf, 0);
  EXPECT_TRUE(options->noAudio);
}

// Without --codec the container's default applies (.webm gives vp9); ffv1 takes no preset, so
// preset stays empty, and its pixel format defaults to bgr0 unless --pix-fmt is given.
TEST(CaptureOptions, ReadsTheEncodingOptions) {
  struct Case {
    std::vector<const char*> arguments;
    const char* codec;
    const char* preset;
    const char* pixFmt;
  };
  const std::vector<Case> cases{
      {{"--video", "a.mp4", "--codec", "h265", "--preset", "slow", "--pix-fmt", "yuv420p10le"}, "h265", "slow",
       "yuv420p10le"},
      {{"--video", "a.webm", "--codec", "av1", "--preset", "13"}, "av1", "13", "yuv420p"},
      {{"--video", "a.webm", "--preset", "0", "--pix-fmt", "yuv444p"}, "vp9", "0", "yuv444p"},
      {{"--video", "a.mkv", "--codec", "ffv1"}, "ffv1", "", "bgr0"},  // RGB, so that it is lossless
      {{"--video", "a.mkv", "--codec", "ffv1", "--pix-fmt", "gbrp10le"}, "ffv1", "", "gbrp10le"},
      {{"--video", "a.mp4", "--codec", "vp9", "--preset", "8"}, "vp9", "8", "yuv420p"},
  };
  // Each case is appended after "--to 1" because a command line without --to is refused.
  for (const Case& c : cases) {
    std::vector<const char*> arguments{"--to", "1"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::string error;
    const auto options = parse(arguments, error);
    ASSERT_TRUE(options) << c.codec << ": " << error;
    EXPECT_STREQ(options->codec->name, c.codec);
    EXPECT_EQ(options->preset, c.preset) << c.codec;
    EXPECT_EQ(options->pixFmt, c.pixFmt) << c.codec;
  }
}

// "--force" and "-y" are two spellings of the same flag, and both need --video.
TEST(CaptureOptions, ForceAndTheArgumentsAfterTheDoubleDash) {
  std::string error;
  for (const char* force : {"--force", "-y"}) {
    const auto options = parse({"--to", "1", "--video", "a.mp4", force}, error);
    ASSERT_TRUE(options) << force << ": " << error;
    EXPECT_TRUE(options->force) << force;
  }
  // Each entry goes to ffmpeg as it is: spaces, quotes and a second "--" included.
  const auto options =
      parse({"--to", "1", "--video", "a.mp4", "--", "-metadata", "title=two words; $(x) 'q'", "--", "--to"}, error);
  // Only the first "--" ends option parsing; the later "--" and "--to" are ffmpeg's, so they land
  // in ffmpegArguments.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->ffmpegArguments,
            (std::vector<std::string>{"-metadata", "title=two words; $(x) 'q'", "--", "--to"}));
  // Still 1 because the trailing "--to" went to ffmpeg and was not read as the option.
  EXPECT_FLOAT_EQ(options->to, 1.0f);
}

// Rates are kept as exact fractions: 29.97, 23.976 and 59.94 become n*1000/1001, other decimals
// reduce (12.5 gives 25/2, 29.9 gives 299/10), and "50/2" reduces to 25/1.
TEST(CaptureOptions, FrameRatesAreExactFractions) {
  struct Case {
    const char* text;
    int64_t num, den;
  };
  for (const Case& c : {Case{"30", 30, 1}, Case{"29.97", 30000, 1001}, Case{"23.976", 24000, 1001},
                        Case{"59.94", 60000, 1001}, Case{"29.970", 30000, 1001}, Case{"30000/1001", 30000, 1001},
                        Case{"12.5", 25, 2}, Case{"25.0", 25, 1}, Case{"50/2", 25, 1}, Case{"29.9", 299, 10},
                        Case{"1000", 1000, 1}, Case{"1", 1, 1}}) {
    std::string error;
    const auto options = parse({"--to", "1", "--fps", c.text}, error);
    ASSERT_TRUE(options) << c.text << ": " << error;
    EXPECT_EQ(options->rate, (FrameRate{c.num, c.den})) << c.text;
  }
  // Refused: anything outside 1 to 1000 after reduction ("2002/2" is 1001, "1/2" is 0.5), signs,
  // exponents, a bare leading or trailing dot, trailing space, extra parts, an empty side of the
  // slash, a zero denominator and non-numbers.
  for (const char* text : {"0", "0.5", "1001", "2002/2", "30/0", "1/2", "-30", "+30", "3e1", "30.", ".5", "30 ",
                           "29.97.1", "1/2/3", "1234567890", "30/", "/1001", "x"}) {
    std::string error;
    EXPECT_FALSE(parse({"--to", "1", "--fps", text}, error)) << text;
    EXPECT_NE(error.find("--fps needs a number of frames per second from 1 to 1000, not "), std::string::npos)
        << text << ": " << error;
  }
}

// The scene folder is a bare argument that may come before or after the options; "/" is used
// because it always exists as a directory, and without it sceneFolder stays empty.
TEST(CaptureOptions, TakesTheSceneFolderAsAnArgument) {
  std::string error;
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"/", "--to", "2"}, std::vector<const char*>{"--to", "2", "/"}}) {
    const auto options = parse(arguments, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->sceneFolder, "/");
  }
  const auto plain = parse({"--to", "2"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->sceneFolder, "");
}

// Output paths are the user's, from the folder the command was started in, not the scene's.
TEST(CaptureOptions, RelativeOutputPathsAreTakenFromTheStartFolder) {
  struct Case {
    const char* out;
    const char* video;
    const char* anchoredOut;
    const char* anchoredVideo;
  };
  for (const Case& c : {Case{".", "", "/home/me/", ""}, Case{"frames", "", "/home/me/frames", ""},
                        Case{"../shots/", "", "/home/shots/", ""}, Case{"/tmp/frames", "", "/tmp/frames", ""},
                        Case{".", "demo.mp4", "/home/me/", "/home/me/demo.mp4"},
                        Case{".", "/srv/v.webm", "/home/me/", "/srv/v.webm"}}) {
    CaptureOptions options;
    options.out = c.out;
    options.video = c.video;
    anchorOutputPaths(options, "/home/me");
    EXPECT_EQ(options.out, c.anchoredOut) << c.out;
    EXPECT_EQ(options.video, c.anchoredVideo) << c.video;
  }
}

// --help and -h succeed on their own, without the --to that every other command line needs.
TEST(CaptureOptions, HelpNeedsNothingElse) {
  std::string error;
  for (const char* name : {"--help", "-h"}) {
    const auto options = parse({name}, error);
    ASSERT_TRUE(options) << name;
    EXPECT_TRUE(options->help) << name;
  }
  const std::string usage = captureUsage();
  // The usage text must mention every option, the fraction form of --fps, the scene folder
  // argument and the exit codes.
  for (const char* name : {"--to", "--from", "--fps", "--size", "--out", "--video", "--crf", "--no-audio", "--silent",
                           "--force", "-y", "--codec", "--preset", "--pix-fmt", "30000/1001", "Arguments after --",
                           "SCENE_DIR", "Exit codes:", "130, 143"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

// Each case must fail with a reason naming the faulty option; only a distinctive part of the
// message is matched, so wording around it may change.
TEST(CaptureOptions, FaultsSayWhy) {
  struct Case {
    std::vector<const char*> arguments;
    const char* reason;
  };
  // Limits depend on the encoder: crf 0 to 51 for libx264 and 0 to 63 for libvpx-vp9, named
  // presets for libx264 but 0 to 8 for vp9 and 0 to 13 for libsvtav1; the codec name is
  // case-sensitive ("H264" is refused) unlike the extension; video-only options fail without
  // --video; --video and --out conflict.
  const std::vector<Case> cases{
      {{"--from", "1"}, "--to is needed"},
      {{"--from", "2", "--to", "1"}, "--from comes after --to"},
      {{"--to", "soon"}, "--to needs a time in seconds, not soon"},
      {{"--to", "-1"}, "--to needs a time"},
      {{"--to", "1", "--from", "x"}, "--from needs a time"},
      {{"--to", "1", "--fps", "0"}, "--fps needs"},
      {{"--to", "1", "--fps", "2000"}, "--fps needs"},
      {{"--to", "1", "--size", "640"}, "--size needs WxH"},
      {{"--to", "1", "--size", "0x480"}, "--size needs WxH"},
      {{"--to", "1", "--size", "640x480x2"}, "--size needs WxH"},
      {{"--to", "1", "--loud"}, "unknown option or argument: --loud"},
      {{"--to", "1", "/no/such/scene"}, "SCENE_DIR: Directory does not exist: /no/such/scene"},
      {{"--to", "1", ".", "extra"}, "unknown option or argument: extra"},
      {{"--to"}, "missing value"},
      {{"--to", "1", "--crf", "20"}, "--crf needs --video"},
      {{"--to", "1", "--no-audio"}, "--no-audio needs --video"},
      {{"--to", "1", "--video", "a.avi"}, "--video needs a file name ending in .mp4, .mkv or .webm, not a.avi"},
      {{"--to", "1", "--video", "a.mp4", "--out", "f"}, "give one of them"},
      {{"--to", "1", "--video", "a.mp4", "--crf", "52"}, "--crf needs a whole number from 0 to 51 for libx264, not 52"},
      {{"--to", "1", "--video", "a.webm", "--crf", "64"}, "from 0 to 63 for libvpx-vp9"},
      {{"--to", "1", "--video", "a.mp4", "--crf", "high"}, "--crf needs a whole number"},
      {{"--to", "1", "--video", "a.mp4", "--crf", "-1"}, "--crf needs a whole number"},
      {{"--to", "1", "--video", "a.mp4", "--size", "641x360"}, "--size needs an even width and height"},
      {{"--to", "1", "--codec", "h265"}, "--codec needs --video"},
      {{"--to", "1", "--preset", "slow"}, "--preset needs --video"},
      {{"--to", "1", "--pix-fmt", "yuv444p"}, "--pix-fmt needs --video"},
      {{"--to", "1", "-y"}, "--force needs --video"},
      {{"--to", "1", "--", "-g", "5"}, "the arguments after -- go to ffmpeg and need --video"},
      {{"--to", "1", "--video", "a.mp4", "--codec", "mpeg2"}, "--codec needs h264, h265, vp9, av1 or ffv1, not mpeg2"},
      {{"--to", "1", "--video", "a.mp4", "--codec", "H264"}, "--codec needs"},
      {{"--to", "1", "--video", "a.webm", "--codec", "h264"}, "--codec h264 does not go into .webm, which holds vp9, av1"},
      {{"--to", "1", "--video", "a.mp4", "--codec", "ffv1"}, "--codec ffv1 does not go into .mp4"},
      {{"--to", "1", "--video", "a.mkv", "--codec", "ffv1", "--crf", "0"}, "--crf does not apply to ffv1, which is lossless"},
      {{"--to", "1", "--video", "a.mkv", "--codec", "ffv1", "--crf", "best"}, "--crf does not apply to ffv1"},
      {{"--to", "1", "--video", "a.mkv", "--codec", "ffv1", "--preset", "1"}, "--preset does not apply to ffv1"},
      {{"--to", "1", "--video", "a.mp4", "--preset", "quick"}, "--preset needs one of ultrafast superfast"},
      {{"--to", "1", "--video", "a.mp4", "--preset", "4"}, "placebo for libx264, not 4"},
      {{"--to", "1", "--video", "a.webm", "--preset", "9"}, "--preset needs a whole number from 0 to 8 for libvpx-vp9, not 9"},
      {{"--to", "1", "--video", "a.webm", "--preset", "fast"}, "from 0 to 8 for libvpx-vp9, not fast"},
      {{"--to", "1", "--video", "a.webm", "--codec", "av1", "--preset", "14"}, "from 0 to 13 for libsvtav1"},
      {{"--to", "1", "--video", "a.mp4", "--pix-fmt", "yuv420p -vf x"}, "--pix-fmt needs the name of one of ffmpeg's"},
      {{"--to", "1", "--video", "a.mp4", "--pix-fmt", ""}, "--pix-fmt needs the name"},
  };
  // A fault must yield no options at all, not options with an error beside them.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.arguments, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << error;
    // The reason must be one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace glowmere::capture
