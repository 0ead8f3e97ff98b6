#include "app/update_thread.h"

#include <utility>

#include "app/update_frame.h"
#include "core/frame_slots.h"
#include "platform/os/named_event.h"
#include "platform/os/thread.h"

namespace glowmere {

std::atomic<bool> updateThreadRunning{true};

namespace {

os::Thread updateThread;
os::ManualResetEvent* updateFinished = nullptr;
os::ManualResetEvent* renderFinished = nullptr;
UpdateFrameObserver frameObserver = nullptr;

// Blocks until the main thread releases a frame; false when the release means "end".
bool waitForRelease() {
  renderFinished->wait();
  renderFinished->reset();
  return updateThreadRunning;
}

}  // namespace

int32_t startUpdateThread() {
  updateFinished = &os::openNamedEvent(updateFinishedEventName);
  renderFinished = &os::openNamedEvent(renderFinishedEventName);
  // The events are process-wide and outlive a thread; a thread started again in the same process
  // begins from the same state as the first one did.
  updateFinished->reset();
  renderFinished->reset();
  resetFrameSlots();
  updateThreadRunning = true;
  updateThread.start(&updateThreadMain, nullptr);
  return 0;
}

void releaseFirstUpdateFrame() {
  if (renderFinished != nullptr) renderFinished->set();
}

unsigned updateThreadMain(void*) {
  if (!waitForRelease()) return 0;
  do {
    computeUpdateFrame();
    if (frameObserver != nullptr) frameObserver(updateSlot, updateDelta, updateTime);
    updateFinished->set();
  } while (waitForRelease());
  return 0;
}

void frameHandshake(float delta, float total) {
  awaitUpdateFrame();
  releaseNextUpdateFrame(delta, total);
}

void awaitUpdateFrame() {
  updateFinished->wait();
  updateFinished->reset();
}

void swapFrameSlots(float delta, float total) {
  std::swap(updateSlot, renderSlot);
  updateDelta = delta;
  updateTime = total;
}

void releaseNextUpdateFrame(float delta, float total) {
  swapFrameSlots(delta, total);
  renderFinished->set();
}

void stopUpdateThread() {
  if (!updateThread.started()) return;
  updateThreadRunning = false;
  renderFinished->set();
  updateThread.join();
}

bool updateThreadStarted() { return updateThread.started(); }

void setUpdateFrameObserver(UpdateFrameObserver observer) { frameObserver = observer; }

}  // namespace glowmere
