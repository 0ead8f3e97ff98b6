// glowmere-capture's command line: what each option sets, and the one-line reason for each fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_options.h"

namespace glowmere::capture {
namespace {

std::optional<CaptureOptions> parse(std::vector<const char*> arguments, std::string& error) {
  arguments.insert(arguments.begin(), "glowmere-capture");
  return parseCaptureOptions(static_cast<int>(arguments.size()), arguments.data(), error);
}

TEST(CaptureOptions, ReadsEveryOption) {
  std::string error;
  const auto options = parse({"--from", "1.5", "--to", "3", "--fps", "25", "--size", "640x360", "--out", "frames",
                              "--silent"},
                             error);
  ASSERT_TRUE(options) << error;
  EXPECT_FLOAT_EQ(options->from, 1.5f);
  EXPECT_FLOAT_EQ(options->to, 3.0f);
  EXPECT_FLOAT_EQ(options->fps, 25.0f);
  EXPECT_EQ(options->width, 640u);
  EXPECT_EQ(options->height, 360u);
  EXPECT_EQ(options->out, "frames");
  EXPECT_TRUE(options->silent);
  EXPECT_TRUE(options->video.empty());
}

TEST(CaptureOptions, KeepsTheDefaults) {
  std::string error;
  const auto options = parse({"--to", "2"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FLOAT_EQ(options->from, 0.0f);
  EXPECT_FLOAT_EQ(options->fps, 30.0f);
  EXPECT_EQ(options->width, 1024u);
  EXPECT_EQ(options->height, 768u);
  EXPECT_EQ(options->out, ".");
  EXPECT_FALSE(options->silent);
}

TEST(CaptureOptions, VideoTakesItsFormatFromTheExtension) {
  struct Case {
    const char* file;
    const char* muxer;
    const char* videoEncoder;
    int defaultCrf;
  };
  for (const Case& c : {Case{"demo.mp4", "mp4", "libx264", 18}, Case{"out/Demo.MKV", "matroska", "libx264", 18},
                        Case{"demo.webm", "webm", "libvpx-vp9", 31}}) {
    std::string error;
    const auto options = parse({"--to", "1", "--video", c.file}, error);
    ASSERT_TRUE(options) << c.file << ": " << error;
    ASSERT_NE(options->format, nullptr) << c.file;
    EXPECT_STREQ(options->format->muxer, c.muxer) << c.file;
    EXPECT_STREQ(options->format->videoEncoder, c.videoEncoder) << c.file;
    EXPECT_EQ(options->crf, c.defaultCrf) << c.file;
    EXPECT_FALSE(options->noAudio) << c.file;
  }
  std::string error;
  const auto options = parse({"--to", "1", "--video", "a.mp4", "--crf", "0", "--no-audio"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->crf, 0);
  EXPECT_TRUE(options->noAudio);
}

TEST(CaptureOptions, HelpNeedsNothingElse) {
  std::string error;
  for (const char* name : {"--help", "-h"}) {
    const auto options = parse({name}, error);
    ASSERT_TRUE(options) << name;
    EXPECT_TRUE(options->help) << name;
  }
  const std::string usage = captureUsage();
  for (const char* name : {"--to", "--from", "--fps", "--size", "--out", "--video", "--crf", "--no-audio", "--silent"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

TEST(CaptureOptions, FaultsSayWhy) {
  struct Case {
    std::vector<const char*> arguments;
    const char* reason;
  };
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
      {{"--to", "1", "extra"}, "unknown option or argument: extra"},
      {{"--to"}, "missing value"},
      {{"--to", "1", "--crf", "20"}, "--crf needs --video"},
      {{"--to", "1", "--no-audio"}, "--no-audio needs --video"},
      {{"--to", "1", "--video", "a.avi"}, "--video needs a file name ending in .mp4, .mkv or .webm, not a.avi"},
      {{"--to", "1", "--video", "a.mp4", "--out", "f"}, "give one of them"},
      {{"--to", "1", "--video", "a.mp4", "--crf", "52"}, "--crf needs a whole number from 0 to 51 for .mp4"},
      {{"--to", "1", "--video", "a.webm", "--crf", "64"}, "from 0 to 63 for .webm"},
      {{"--to", "1", "--video", "a.mp4", "--crf", "high"}, "--crf needs a whole number"},
      {{"--to", "1", "--video", "a.mp4", "--size", "641x360"}, "--size needs an even width and height"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.arguments, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace glowmere::capture
