/*
 * Tests windowProc and handleWindowMessage. windowProc returns 0 and posts a quit with exit code 0
 * only for Escape and Destroy. handleWindowMessage passes every key-down except Escape to a
 * KeyReceiver and takes a null receiver. takeQuit reads the posted quit back through
 * os::peekMessage.
 */
#include <gtest/gtest.h>

#include "app/window_procedure.h"
#include "platform/os/window.h"

#include <vector>

namespace glowmere {
namespace {

// Takes the posted quit, if any, so each case starts with an empty queue.
bool takeQuit(uint64_t& exitCode) {
  os::Message message;
  // Drains messages until a quit is found; messages before it are dropped.
  while (os::peekMessage(message)) {
    if (message.type == os::MessageType::Quit) {
      exitCode = message.wParam;
      return true;
    }
  }
  return false;
}

TEST(WindowProcedure, OnlyEscapeAndCloseEndTheLoop) {
  struct Case {
    const char* name;
    os::Message message;
    bool quits;
  };
  const Case cases[] = {
      {"escape", {os::MessageType::KeyDown, os::virtualKeyEscape}, true},
      {"window closed", {os::MessageType::Destroy, 0}, true},
      {"letter key", {os::MessageType::KeyDown, 'a'}, false},
      {"space", {os::MessageType::KeyDown, ' '}, false},
      {"enter", {os::MessageType::KeyDown, 0x0D}, false},
      {"paint", {os::MessageType::Paint, 0}, false},
      {"other", {os::MessageType::Other, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t exitCode = 99;
    // Clears whatever an earlier case left queued; exitCode is reset afterwards because the drain
    // may have written it.
    takeQuit(exitCode);
    exitCode = 99;
    EXPECT_EQ(windowProc(nullptr, c.message), 0);
    EXPECT_EQ(takeQuit(exitCode), c.quits);
    if (c.quits) {
      EXPECT_EQ(exitCode, 0u);
    }
  }
}

struct KeyRecorder : KeyReceiver {
  void keyPressed(uint64_t key) override { keys.push_back(key); }
  std::vector<uint64_t> keys;
};

TEST(WindowProcedure, EveryKeyButEscapeGoesToTheKeyReceiver) {
  KeyRecorder receiver;
  for (const uint64_t key : {os::virtualKeySpace, os::virtualKeyLeft, uint64_t{'R'}, os::virtualKeyEscape}) {
    handleWindowMessage(nullptr, &receiver, {os::MessageType::KeyDown, key});
  }
  handleWindowMessage(nullptr, &receiver, {os::MessageType::Paint, 0});
  // A null receiver must be taken without a call; the Home key is never recorded.
  handleWindowMessage(nullptr, nullptr, {os::MessageType::KeyDown, os::virtualKeyHome});
  EXPECT_EQ(receiver.keys, (std::vector<uint64_t>{os::virtualKeySpace, os::virtualKeyLeft, 'R'}));
  uint64_t exitCode = 99;
  EXPECT_TRUE(takeQuit(exitCode));  // Escape still quits
}

}  // namespace
}  // namespace glowmere
