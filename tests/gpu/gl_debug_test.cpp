// The graphics layer's debug mode: a GL error is reported naming the call, counted, and in the
// abort mode ends the process inside the call. Each test makes its own headless device, so this
// program holds no other.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/device_creation.h"
#include "platform/gfx/gl_debug.h"

namespace glowmere {
namespace {

TEST(GlDebugMode, ComesFromTheVariable) {
  struct Case {
    const char* value;
    gfx::GlDebugMode mode;
  };
  const Case cases[] = {{nullptr, gfx::GlDebugMode::off},      {"", gfx::GlDebugMode::off},
                        {"0", gfx::GlDebugMode::off},          {"report", gfx::GlDebugMode::report},
                        {"abort", gfx::GlDebugMode::abort},    {"1", gfx::GlDebugMode::abort},
                        {"yes", gfx::GlDebugMode::abort}};
  for (const Case& c : cases) EXPECT_EQ(gfx::parseGlDebugMode(c.value), c.mode) << (c.value ? c.value : "unset");
}

// A device of its own, made in the given mode.
class DebugDevice {
 public:
  explicit DebugDevice(gfx::GlDebugMode mode) {
    gfx::setGlDebugMode(mode);
    EXPECT_GE(gfx::createHeadlessDevice(gfx::DriverType::Software, &device, &context), 0);
  }
  ~DebugDevice() {
    gfx::safeRelease(context);
    gfx::safeRelease(device);
  }
  gfx::Device* device = nullptr;
  gfx::DeviceContext* context = nullptr;
};

// A call no correct code makes: binding a buffer to a target that does not exist.
void makeGlError() { glBindBuffer(0x1234, 0); }

TEST(GlDebugOutput, ReportsAndCountsEachErrorNamingTheCall) {
  DebugDevice made(gfx::GlDebugMode::report);
  ASSERT_NE(made.device, nullptr);
  const uint64_t before = gfx::glErrorCount();
  testing::internal::CaptureStderr();
  makeGlError();
  makeGlError();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gfx::glErrorCount(), before + 2);
  EXPECT_NE(said.find("GL error: "), std::string::npos) << said;
  EXPECT_NE(said.find("glBindBuffer"), std::string::npos) << said;
  // Correct calls report nothing.
  testing::internal::CaptureStderr();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(gfx::glErrorCount(), before + 2);
}

TEST(GlDebugOutput, IsOffUnlessAskedFor) {
  DebugDevice made(gfx::GlDebugMode::off);
  ASSERT_NE(made.device, nullptr);
  const uint64_t before = gfx::glErrorCount();
  makeGlError();
  EXPECT_EQ(gfx::glErrorCount(), before);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << "the error is still there for whoever asks";
}

TEST(GlDebugOutputDeathTest, AbortsInsideTheFailingCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        DebugDevice made(gfx::GlDebugMode::abort);
        makeGlError();
      },
      "GL error: .*glBindBuffer");
}

}  // namespace
}  // namespace glowmere
