#pragma once

#include <chrono>

namespace glowmere::os {

// SIGINT and SIGTERM end the program at any time, with the exit status of that signal (a shell
// reports 130 and 143). watchStopSignals blocks both in every thread made after it and waits for
// them on a thread of its own. When one arrives, the main loop sees it as a quit message (see
// peekMessage), cleans up and calls endByStopSignal. Where the program cannot get back to its loop
// in time (a long start-up step), it ends `grace` after the signal without cleaning up, and at
// once on a second signal or while it waits for something that only a person ends (StopEndsAtOnce:
// a message box). A signal that was ignored when the program started (as a shell leaves SIGINT
// for a job in the background) stays ignored. Call it first in main, before any thread is made.
void watchStopSignals(std::chrono::milliseconds grace = std::chrono::seconds(5));

// The stop signal that has arrived (SIGINT or SIGTERM), 0 while none has.
int stopSignal();

// After clean-up: ends the process by the stop signal that arrived, as that signal's own action
// does. Returns at once when none has arrived.
void endByStopSignal();

// While one lives, the calling thread waits for something only a person ends (a message box): a
// stop signal then ends the program at once, and one that has already arrived ends it when the
// wait begins.
class StopEndsAtOnce {
 public:
  StopEndsAtOnce();
  ~StopEndsAtOnce();
  StopEndsAtOnce(const StopEndsAtOnce&) = delete;
  StopEndsAtOnce& operator=(const StopEndsAtOnce&) = delete;
};

}  // namespace glowmere::os
