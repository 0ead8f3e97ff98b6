// The show mode's end: where it lies, and the director that ends the loop there as Escape does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/show_end.h"
#include "platform/os/window.h"

namespace glowmere {
namespace {

// The exit code of the quit posted since the last call, or -1 for none.
int postedQuit() {
  os::Message message;
  while (os::peekMessage(message)) {
    if (message.type == os::MessageType::Quit) return static_cast<int>(message.wParam);
  }
  return -1;
}

TEST(ShowEnd, LiesAtTheTimeGivenOrAtTheMusicsEnd) {
  const std::vector<int16_t> twoSeconds(2 * 2 * 44100, 0);
  struct Case {
    const char* name;
    PlayerOptions options;
    const std::vector<int16_t>* music;
    bool found;
    std::optional<float> end;
    const char* reason;
  };
  PlayerOptions plain;
  PlayerOptions atTime;
  atTime.end = 1.5f;
  PlayerOptions withMusic;
  withMusic.endWithMusic = true;
  PlayerOptions withMusicFromLate = withMusic;
  withMusicFromLate.from = 2.0f;
  PlayerOptions withMusicFromEarly = withMusic;
  withMusicFromEarly.from = 1.0f;
  const std::vector<int16_t> none;
  const Case cases[] = {
      {"no end", plain, &twoSeconds, true, std::nullopt, ""},
      {"a time, no music", atTime, &none, true, 1.5f, ""},
      {"a time, with music", atTime, &twoSeconds, true, 1.5f, ""},
      {"the music's end", withMusic, &twoSeconds, true, 2.0f, ""},
      {"the music's end after --from", withMusicFromEarly, &twoSeconds, true, 2.0f, ""},
      {"no music to end with", withMusic, &none, false, std::nullopt, "give the end's time, --end S"},
      {"--from at the music's end", withMusicFromLate, &twoSeconds, false, std::nullopt,
       "--end: the music ends at 2 s, not after --from 2 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<float> end;
    std::string error;
    EXPECT_EQ(findShowEnd(c.options, *c.music, end, error), c.found);
    if (c.found) {
      EXPECT_EQ(end, c.end);
    } else {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// Stands in for the loop's or the authoring mode's director: counts its turns, may be paused.
class CountingDirector : public SceneDirector {
 public:
  int32_t direct(Renderer&, float, SteppedFrames&, bool&) override {
    ++turns;
    return 0;
  }
  void moveShown(Renderer&) override { ++movesShown; }
  bool paused() const override { return held; }
  int turns = 0;
  int movesShown = 0;
  bool held = false;
};

TEST(ShowEnd, EndsTheLoopOnceWithCodeZeroAtItsTime) {
  postedQuit();
  auto inner = std::make_unique<CountingDirector>();
  CountingDirector& counting = *inner;
  ShowEndDirector director(2.0f, std::move(inner));
  Renderer renderer;
  SteppedFrames shown;
  bool moved = false;
  for (const float time : {0.0f, 1.0f, 1.99f}) {
    EXPECT_EQ(director.direct(renderer, time, shown, moved), 0);
    EXPECT_EQ(postedQuit(), -1) << "ended at " << time;
  }
  EXPECT_EQ(counting.turns, 3);
  EXPECT_EQ(director.direct(renderer, 2.0f, shown, moved), 0);
  EXPECT_FALSE(moved);
  EXPECT_EQ(postedQuit(), 0);
  // The turns after the end post nothing more and leave the inner director alone.
  EXPECT_EQ(director.direct(renderer, 2.5f, shown, moved), 0);
  EXPECT_EQ(postedQuit(), -1);
  EXPECT_EQ(counting.turns, 3);
}

TEST(ShowEnd, PassesPausesAndMovesOfTheInnerDirectorOn) {
  auto inner = std::make_unique<CountingDirector>();
  CountingDirector& counting = *inner;
  ShowEndDirector director(5.0f, std::move(inner));
  EXPECT_FALSE(director.paused());
  counting.held = true;
  EXPECT_TRUE(director.paused());
  Renderer renderer;
  director.moveShown(renderer);
  EXPECT_EQ(counting.movesShown, 1);
  ShowEndDirector alone(5.0f, nullptr);
  EXPECT_FALSE(alone.paused());
  alone.moveShown(renderer);
}

}  // namespace
}  // namespace glowmere
