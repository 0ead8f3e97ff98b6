// The debugger output: silent on a plain run, on standard error while a debugger is attached or
// when the environment asks for it.
#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/os/debug_output.h"

namespace glowmere::os {
namespace {

TEST(DebuggerOutput, ReadsTheTracerFromTheProcessStatus) {
  struct Case {
    const char* status;
    long tracer;
  };
  const Case cases[] = {
      {"Name:\tglowmere\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", 0},
      {"Name:\tglowmere\nTracerPid:\t4242\nUid:\t1000\n", 4242},
      {"TracerPid:\t17", 17},     // the last line, without its line end
      {"Name:\tx\nPid:\t12\n", 0},  // no such line
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(tracerPidOf(c.status), c.tracer) << c.status;
}

// What each setting of GLOWMERE_DEBUGGER_OUTPUT makes of a line, with no debugger attached.
TEST(DebuggerOutput, WritesOnlyWhenTheEnvironmentAsks) {
  ASSERT_EQ(std::getenv("GLOWMERE_DEBUGGER_OUTPUT"), nullptr);
  struct Case {
    const char* setting;  // null: unset
    const char* said;
  };
  const Case cases[] = {{nullptr, ""}, {"0", ""}, {"yes", ""}, {"1", "here\n"}};
  for (const Case& c : cases) {
    if (c.setting != nullptr) setenv("GLOWMERE_DEBUGGER_OUTPUT", c.setting, 1);
    testing::internal::CaptureStderr();
    debuggerOutput("here\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << (c.setting != nullptr ? c.setting : "unset");
    unsetenv("GLOWMERE_DEBUGGER_OUTPUT");
  }
  testing::internal::CaptureStderr();
  debugOutput("for the user\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "for the user\n") << "messages for the user always go out";
}

// A process whose parent traces it (as a debugger does) hears the debugger output; the same
// process does not before it is traced.
TEST(DebuggerOutput, ListensWhileADebuggerIsAttached) {
  ASSERT_EQ(std::getenv("GLOWMERE_DEBUGGER_OUTPUT"), nullptr);
  EXPECT_FALSE(debuggerListening()) << "the tests run under a debugger";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool before = debuggerListening();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);  // tracing is not allowed here
    const bool traced = debuggerListening();
    _exit(!before && traced ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "this machine does not allow a process to be traced";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the traced process did not see its debugger";
}

}  // namespace
}  // namespace glowmere::os
