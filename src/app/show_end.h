#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_turn.h"
#include "app/player_options.h"

namespace glowmere {

// The scene time at which decoded music (44100 frames per second, stereo) has played out.
float musicEndTime(const std::vector<int16_t>& music);

// The scene time a show ends at: --end's time, or the end of the decoded `music` for a plain
// --end; nothing when the player plays on until it is closed. False, with the reason in `error`,
// when a plain --end has no music to end with (`music` is empty: the file could not be decoded)
// or the end does not come after the time of the first frame shown.
bool findShowEnd(const PlayerOptions& options, const std::vector<int16_t>& music, std::optional<float>& end,
                 std::string& error);

// Ends the player as Escape does (exit code 0, through the message loop and the same teardown) in
// the turn that reaches the end: the last frame shown lies before it. Until then each turn is the
// inner director's, if there is one: in the authoring mode a pause holds the end off, and a jump
// brings it nearer or moves it away.
class ShowEndDirector : public SceneDirector {
 public:
  ShowEndDirector(float end, std::unique_ptr<SceneDirector> inner) : end_(end), inner_(std::move(inner)) {}
  int32_t direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) override;
  void moveShown(Renderer& renderer) override;
  bool paused() const override;

 private:
  float end_;
  std::unique_ptr<SceneDirector> inner_;
  bool ended_ = false;
};

}  // namespace glowmere
