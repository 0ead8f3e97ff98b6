#pragma once

#include <atomic>
#include <cstdint>

#include "core/frame_slots.h"

namespace glowmere {

// The two events through which the main thread and the update thread hand frames over.
inline constexpr const char* updateFinishedEventName = "updateFinsihed";
inline constexpr const char* renderFinishedEventName = "renderFinsihed";

// Cleared by teardown; the update thread ends when it finds it false after a wake-up. Atomic because
// teardown may clear it while the update thread is still inside a frame, after its last read.
extern std::atomic<bool> updateThreadRunning;

// Opens both events and starts the update thread, which blocks until the first frame is released.
// Always returns 0.
int32_t startUpdateThread();
// Lets the update thread compute the first frame (into slot 0, with times 0 and 0).
void releaseFirstUpdateFrame();
// The thread routine: one frame per release, until updateThreadRunning is cleared.
unsigned updateThreadMain(void* parameter);
// Main-thread side of one frame: waits for the frame being computed, swaps the slots, hands the
// update thread the new times and releases it on the next frame.
void frameHandshake(float delta, float total);
// The two halves of frameHandshake, for a frame turn that has work to do while the update thread
// is known to be idle (between them it waits, touching nothing).
void awaitUpdateFrame();
void releaseNextUpdateFrame(float delta, float total);
// The hand-over itself, without waking a thread: the slots change roles and the update side gets
// the new times. For stepping update frames on one thread (tools).
void swapFrameSlots(float delta, float total);
// Ends the update thread (after the frame it may be computing) and waits for it; does nothing when
// the thread was never started.
void stopUpdateThread();
bool updateThreadStarted();

// Called by the update thread at the end of every frame it computes, with the slot it wrote and
// the times it used. For diagnostics and tests; null by default. Set it before startUpdateThread.
using UpdateFrameObserver = void (*)(int32_t slot, float delta, float time);
void setUpdateFrameObserver(UpdateFrameObserver observer);

}  // namespace glowmere
