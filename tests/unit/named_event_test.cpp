#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/named_event.h"

namespace glowmere::os {
namespace {

TEST(NamedEvent, SameNameOpensTheSameEvent) {
  ManualResetEvent& first = openNamedEvent("test-same-name");
  ManualResetEvent& second = openNamedEvent(std::string("test-same-") + "name");
  ManualResetEvent& other = openNamedEvent("test-other-name");
  EXPECT_EQ(&first, &second);
  EXPECT_NE(&first, &other);
  EXPECT_FALSE(first.isSet()) << "a new event starts not signalled";
}

TEST(NamedEvent, StaysSetUntilReset) {
  ManualResetEvent& event = openNamedEvent("test-manual-reset");
  event.set();
  event.wait();
  event.wait();  // a manual-reset event releases every wait until it is reset
  EXPECT_TRUE(event.isSet());
  event.reset();
  EXPECT_FALSE(event.isSet());
}

// The waiter notes, as its wait returns, whether the event had been set by then. The event is set
// only once the waiter is about to wait and has either returned (a broken wait) or been given a
// while to; a working wait can only return after the set, however the threads are scheduled.
TEST(NamedEvent, SetReleasesAWaitingThread) {
  ManualResetEvent& event = openNamedEvent("test-wake");
  event.reset();
  std::atomic<bool> aboutToWait{false};
  std::atomic<bool> setCalled{false};
  std::atomic<bool> woke{false};
  bool setBeforeTheWaitReturned = false;
  bool setWhenTheWaitReturned = false;
  std::thread waiter([&] {
    aboutToWait = true;
    event.wait();
    setBeforeTheWaitReturned = setCalled;
    setWhenTheWaitReturned = event.isSet();
    woke = true;
  });
  const auto until = [](const std::atomic<bool>& flag, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  until(aboutToWait, std::chrono::seconds(30));
  EXPECT_TRUE(aboutToWait) << "the waiter thread never ran";
  until(woke, std::chrono::milliseconds(100));
  setCalled = true;
  event.set();
  waiter.join();
  EXPECT_TRUE(setBeforeTheWaitReturned) << "wait returned before the event was set";
  EXPECT_TRUE(setWhenTheWaitReturned) << "the event was not left set";
  EXPECT_TRUE(woke);
  event.reset();
}

}  // namespace
}  // namespace glowmere::os
